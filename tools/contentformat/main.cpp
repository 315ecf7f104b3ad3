// nj_contentformat [--check] PATH...
// Lays out each JSON file named, or found under a folder named, in the content layout
// (ContentLayout.h). Without --check it rewrites the files that differ; with --check it only
// lists them. Exit status: 0 all in the layout (or rewritten), 1 some not (--check), 2 a file
// that could not be read, parsed or written; such a file is left as it was.
#include "tools/contentformat/ContentLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace nj::contentformat;

namespace {

std::vector<fs::path> jsonFiles(const std::vector<fs::path>& paths) {
    std::vector<fs::path> files;
    for (const fs::path& p : paths) {
        if (!fs::is_directory(p)) {
            files.push_back(p);
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(p))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool readAll(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return static_cast<bool>(in);
}

// Through a file beside it and a rename, so an interrupted run leaves the old text or the new.
bool writeAll(const fs::path& file, const std::string& text) {
    fs::path temporary = file;
    temporary += ".layout";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool understood = true;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg.starts_with("-"))
            understood = false;
        else
            paths.emplace_back(arg);
    }
    if (!understood || paths.empty()) {
        std::cerr << "usage: nj_contentformat [--check] PATH...  (JSON files, or folders of them)\n";
        return 2;
    }
    int status = 0;
    for (const fs::path& file : jsonFiles(paths)) {
        std::string text;
        if (!readAll(file, text)) {
            std::cerr << file.string() << ": cannot be read\n";
            status = 2;
            continue;
        }
        std::string laidOut;
        try {
            laidOut = layOut(text);
        } catch (const LayoutError& e) {
            std::cerr << file.string() << ": " << e.what() << "\n";
            status = 2;
            continue;
        }
        if (laidOut == text) continue;
        if (check) {
            std::cout << file.string() << ": not in the content layout (scripts/format-content lays it out)\n";
            status = std::max(status, 1);
        } else if (!writeAll(file, laidOut)) {
            std::cerr << file.string() << ": cannot be written\n";
            status = 2;
        }
    }
    return status;
}
