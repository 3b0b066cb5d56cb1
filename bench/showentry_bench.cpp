// SPDX-License-Identifier: MIT
// Cost of showing an entry: the main window made and loaded over an entry
// file, shown, and its text box painted, for text and for entries of controls
// (a binary file's NULs). Offscreen, with the windows' face and the system's
// fallback faces. Files are written once into a temporary folder and removed
// at the end.
#include "benchfolder.h"
#include "controltable.h"
#include "form1.h"
#include "platform/gui/fonts.h"
#include "platform/randomsource.h"
#include "selection/pickrandomentry.h"

#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Always the middle of the file: each file holds one entry.
class MiddleDraws final : public platform::RandomSource {
public:
    void seedFromClock() override {}
    float next() override { return 0.5f; }
};

struct Case {
    const char* name;
    std::string piece; // repeated to the 100,000 bytes shown
};

const Case kCases[] = {
    {"Text", "A line of an entry that goes on, and on.\r\n"},
    // One word of 100,000 letters, which wraps at the box's width.
    {"LineWithoutSpaces", "x"},
    // Long addresses among words, in one paragraph.
    {"LongWordsAmongWords", "See https://example.org/" + std::string(3'000, 'q') + " for more. "},
    // One paragraph, set in the box's face.
    {"Nuls", "Head\r\n" + std::string(200'000, '\0')},
    // The same behind a character of a fallback face (a snowman), which
    // leaves the paragraph to font merging: the search, NUL by NUL.
    {"NulsAfterAFallbackCharacter", "\xE2\x98\x83" + std::string(200'000, '\0')},
    // Controls one by one among letters, in one paragraph set in the face.
    {"ScatteredControls", "a\x01"},
    // As many paragraphs set in the face as fit: the fewest controls each.
    {"ParagraphsOfFewestOwnFaceControls", std::string(64, '\0') + "\r\n"},
    // One control fewer each, and one each: all left to merging.
    {"ParagraphsOfMostMergedControls", std::string(63, '\0') + "\r\n"},
    {"ParagraphsOfOneControl", "\x01\r\n"},
};

std::filesystem::path entryFolder(const Case& entry) {
    auto path = benchFolder() / entry.name;
    std::filesystem::create_directories(path);
    std::string bytes;
    while (bytes.size() < 100'000) {
        bytes += entry.piece;
    }
    bytes.resize(100'000);
    std::ofstream(path / kEntryFileName, std::ios::binary) << bytes;
    return path;
}

void showAndPaint(benchmark::State& state, const std::filesystem::path& directory) {
    MiddleDraws draws;
    for (auto _ : state) {
        Form1 form({[&] { return directory; }, &draws});
        form.Load();
        form.show();
        auto* text = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        benchmark::DoNotOptimize(text->viewport()->grab());
    }
}

} // namespace

int main(int argc, char** argv) {
    // A benchmark of its own, not the program: it may choose its platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    platform::installFontSubstitutions();
    QApplication::setFont(fontOf(kWindowFont)); // as the program starts
    for (const Case& entry : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_Show") + entry.name).c_str(), showAndPaint,
                                     entryFolder(entry))
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks(argc, argv);
}
