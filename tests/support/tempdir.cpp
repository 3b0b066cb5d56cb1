// SPDX-License-Identifier: MIT
#include "tempdir.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

TempDir::TempDir() : m_previousCurrent(std::filesystem::current_path()) {
    // A new name until one is free: create_directory tells whether it made it.
    std::random_device seed;
    std::mt19937_64 names(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("merivane-test-" + std::to_string(names()));
        // False means that the name is already taken, which leads to another try; other errors,
        // such as a missing right, throw out of the constructor.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("no free name for a temporary folder");
}

TempDir::~TempDir() {
    // A destructor must not throw, so every call below takes the error code, and a step that fails
    // does not keep the next from running.
    std::error_code ignored;
    std::filesystem::current_path(m_previousCurrent, ignored);
    // A test may have taken away the folder's own rights, without which its contents cannot be
    // listed or removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, std::string_view bytes) const {
    auto file = m_path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

} // namespace testsupport
