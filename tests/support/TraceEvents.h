#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A whole text file, or "" when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// The trace's lines in order, without their time stamps.
std::vector<std::string> Events(const std::string& trace);

// Whether the wanted lines appear among the events in this order (others may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& wanted);
