#pragma once
// A fresh, empty folder for one test, removed afterwards; the data folder points inside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // Nothing an earlier test taught the folder (the user's folder it made, refused reads)
        // may reach this one, however the tests are ordered or repeated.
        engine::DataFolder::Reset();
        engine::DataFolder::SetPath(data.string());
    }
    void TearDown() override {
        ::alarm(0);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        engine::DataFolder::Reset();
    }

    std::filesystem::path File(const std::string& name) const { return data / name; }
    void Put(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(data);
        std::ofstream(File(name), std::ios::binary) << text;
    }
    /// A named pipe that nobody writes to, in a file's place. Code that opened it blocking would
    /// wait forever; the alarm then ends the test binary, failing, rather than hanging CI.
    void PutPipe(const std::string& name) const {
        std::filesystem::create_directories(data);
        ASSERT_EQ(::mkfifo(File(name).c_str(), 0644), 0);
        ::alarm(HangLimitSeconds);
    }
    static constexpr unsigned HangLimitSeconds = 60;

    std::string Get(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root;
    std::filesystem::path data;
};
