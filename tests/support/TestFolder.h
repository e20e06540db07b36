#pragma once
#include <filesystem>
#include <string>

namespace sorrelby::test {

// A fresh temporary folder, removed with everything in it when the test ends.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The build's program folder with the generated databases.
std::filesystem::path BuildProgramFolder();

// A temporary program folder holding copies of the template, the lookup and photo
// databases and the example inventories, so a test may change any of them.
class TestProgramFolder : public TestFolder {
public:
    TestProgramFolder();
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& content);

} // namespace sorrelby::test
