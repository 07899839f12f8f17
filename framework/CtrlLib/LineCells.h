// Where the characters of long lines sit, in cells of a fixed-width font: a
// character takes one cell (a surrogate pair is one character) and a tab runs
// to the next multiple of eight cells. Shaping a whole line of millions of
// characters for every repaint or caret move would freeze the editor, so the
// cell count is kept at every kStride units of a line, found as needed and
// forgotten from where the text changes. The cell of a column and the column
// at a cell then cost a binary search and a scan of at most kStride units.
#pragma once

#include <QStringView>
#include <cstdint>
#include <map>
#include <vector>

namespace Upp {

class LineCells {
public:
    static constexpr int kTabCells = 8;
    static constexpr int kStride = 4096;

    // The cell after a character that starts at `cell`; the second unit of a
    // surrogate pair takes none.
    static int64_t After(int64_t cell, char16_t unit)
    {
        if (unit == '\t')
            return (cell / kTabCells + 1) * kTabCells;
        return (unit & 0xFC00) == 0xDC00 ? cell : cell + 1;
    }

    // The cells a line takes at most: each unit one, each tab a full stop.
    static int64_t CellsAtMost(QStringView text);

    // A character and the cell it starts at.
    struct Place {
        int column = 0;
        int64_t cell = 0;
    };

    // The cells before `column` of line `line`, whose text is `text`.
    int64_t CellOf(int line, QStringView text, int column);
    // The character that covers `cell`; past the line's end, the end.
    Place PlaceAt(int line, QStringView text, int64_t cell);

    // The text of `line` changed from `column` on; with `lines_moved`, the
    // lines after it moved or changed too.
    void Changed(int line, int column, bool lines_moved);
    void Clear() { lines_.clear(); }

private:
    // Checkpoint k holds the cells before unit k * kStride.
    using Checkpoints = std::vector<int64_t>;

    Checkpoints& Of(int line);
    // Adds checkpoints up to `count` of them, as far as the line reaches.
    static void Extend(Checkpoints& points, QStringView text, size_t count);
    static int64_t Scan(int64_t cell, QStringView units);

    std::map<int, Checkpoints> lines_;
};

}  // namespace Upp
