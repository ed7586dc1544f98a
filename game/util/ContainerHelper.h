#pragma once
// ContainerHelper: map and list shortcuts.
#include <utility>

class ContainerHelper {
public:
    ContainerHelper() = delete;

    /// The value under `key`, or `def` when there is none.
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dictionary, const Key& key,
                                         typename Map::mapped_type def) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(def) : it->second;
    }

    /// The value under `key`, made (default-constructed) and stored first if there is none.
    template <class Map, class Key>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const Key& key) {
        return dict.try_emplace(key).first->second;
    }

    /// Appends `value` unless it is empty (a null pointer, an empty handle).
    template <class List, class Value>
    static void AddIfNotNull(List& list, Value&& value) {
        if (value) list.push_back(std::forward<Value>(value));
    }
};
