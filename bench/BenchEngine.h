#pragma once

#include "platform/clock.h"
#include "platform/engine.h"

#include <filesystem>
#include <memory>
#include <string>

// An engine for one benchmark, in a data directory of its own that it removes afterwards.
struct BenchEngine {
    explicit BenchEngine(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir);
        engine = std::make_unique<platform::Engine>(dir, std::make_unique<platform::ManualClock>());
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
    ~BenchEngine() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
};
