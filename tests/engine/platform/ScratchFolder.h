#pragma once
// A fresh, empty folder for one test, removed afterwards; the data folder points inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/DataFolder.h"

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root / "data";
        engine::DataFolder::SetPath(data.string());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        engine::DataFolder::SetPath("");
    }

    std::filesystem::path File(const std::string& name) const { return data / name; }
    void Put(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(data);
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root;
    std::filesystem::path data;
};
