#pragma once
// ResourcePicker<T>: every resource of kind T under one folder of the resources (sprites for
// scenery variation).
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

template <class T>
class ResourcePicker : public engine::Component {
public:
    /// The folder to load from; a setting of the scene's author.
    std::string ResourcePath;

    /// Never empty: an empty folder is a content error that stops the game loudly.
    const std::vector<T*>& Items() {
        if (!items.empty()) return items;
        items = GetScene().template LoadAllResources<T>(ResourcePath);
        if (items.empty()) {
            const std::string message = "Could not find any resources under " + ResourcePath;
            engine::Log::Fatal(message);
            throw std::runtime_error(message);
        }
        return items;
    }

private:
    std::vector<T*> items;
};
