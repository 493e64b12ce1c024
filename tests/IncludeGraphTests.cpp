// The include graph runs from the plug-in instance (core) to the engine, never back: no engine file
// may include a core file that, directly or through other core files, includes an engine file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path sourceRoot { TAVO_SOURCE_ROOT };

std::vector<std::string> projectIncludes (const fs::path& file)
{
    static const std::regex include (R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    std::ifstream in (file);
    std::smatch m;
    for (std::string line; std::getline (in, line);)
        if (std::regex_search (line, m, include))
            found.push_back (m[1].str());
    return found;
}

bool startsWith (const std::string& s, const char* prefix) { return s.rfind (prefix, 0) == 0; }

// The engine files a core file reaches through core files only (itself included).
std::set<std::string> engineFilesReachedFrom (const std::string& coreFile)
{
    std::set<std::string> seen, engineFiles;
    std::vector<std::string> pending { coreFile };
    while (! pending.empty())
    {
        const auto file = pending.back();
        pending.pop_back();
        if (! seen.insert (file).second)
            continue;
        for (const auto& included : projectIncludes (sourceRoot / file))
        {
            if (startsWith (included, "engine/"))
                engineFiles.insert (included);
            else if (startsWith (included, "core/"))
                pending.push_back (included);
        }
    }
    return engineFiles;
}
} // namespace

TEST (IncludeGraph, EngineFilesIncludeNoCoreFileThatLeadsBackIntoTheEngine)
{
    ASSERT_TRUE (fs::is_directory (sourceRoot / "engine")) << sourceRoot;
    for (const auto& entry : fs::recursive_directory_iterator (sourceRoot / "engine"))
    {
        if (! entry.is_regular_file())
            continue;
        for (const auto& included : projectIncludes (entry.path()))
            if (startsWith (included, "core/"))
                EXPECT_TRUE (engineFilesReachedFrom (included).empty())
                    << fs::relative (entry.path(), sourceRoot).string() << " includes " << included
                    << ", which leads back to " << *engineFilesReachedFrom (included).begin();
    }
}
