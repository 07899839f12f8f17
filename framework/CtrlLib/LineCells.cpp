/*
 * Keeps, for each line, a vector of cell counts at every kStride-unit boundary, in a map capped at
 * kMaxLines lines. CellOf and PlaceAt extend a line's checkpoints only as far as needed, through
 * Extend and Scan, and then scan within one block. Changed drops the checkpoints that lie past an
 * edit.
 */
#include "LineCells.h"

#include <algorithm>

namespace Upp {

namespace {
// More long lines than fit on a screen are seldom in use at once.
constexpr size_t kMaxLines = 256;
}  // namespace

int64_t LineCells::CellsAtMost(QStringView text)
{
    // A loop the compiler vectorises: editing a long line counts it per key.
    qsizetype tabs = 0;
    for (const QChar ch : text)
        tabs += ch.unicode() == '\t';
    return text.size() + int64_t{kTabCells - 1} * tabs;
}

int64_t LineCells::Scan(int64_t cell, QStringView units)
{
    // Without a tab every unit but the second of a pair is one cell, and the
    // count runs at the speed of memory.
    qsizetype tabs = 0;
    qsizetype seconds = 0;
    for (const QChar ch : units) {
        const char16_t unit = ch.unicode();
        tabs += unit == '\t';
        seconds += (unit & 0xFC00) == 0xDC00;
    }
    // A tab's width depends on the cell it starts at, so with tabs each unit goes through After in
    // order.
    if (tabs == 0)
        return cell + units.size() - seconds;
    for (const QChar ch : units)
        cell = After(cell, ch.unicode());
    return cell;
}

LineCells::Checkpoints& LineCells::Of(int line)
{
    const auto found = lines_.find(line);
    if (found != lines_.end())
        return found->second;
    // The cache is emptied whole when full. A new line starts with checkpoint 0 at 0 cells.
    if (lines_.size() >= kMaxLines)
        lines_.clear();
    return lines_.emplace(line, Checkpoints{0}).first->second;
}

void LineCells::Extend(Checkpoints& points, QStringView text, size_t count)
{
    while (points.size() < count) {
        const qsizetype start = static_cast<qsizetype>(points.size() - 1) * kStride;
        // Only a full block gets a checkpoint after it: with 10000 units, the checkpoints stay at
        // units 0, 4096 and 8192.
        if (text.size() - start < kStride)
            return;
        points.push_back(Scan(points.back(), text.mid(start, kStride)));
    }
}

int64_t LineCells::CellOf(int line, QStringView text, int column)
{
    Checkpoints& points = Of(line);
    const size_t block = static_cast<size_t>(column / kStride);
    Extend(points, text, block + 1);
    const qsizetype start = static_cast<qsizetype>(block) * kStride;
    return Scan(points[block], text.mid(start, column - start));
}

LineCells::Place LineCells::PlaceAt(int line, QStringView text, int64_t cell)
{
    if (cell <= 0)
        return Place{};
    Checkpoints& points = Of(line);
    // Extends one checkpoint at a time until one lies beyond `cell` or the line ends. upper_bound
    // then picks the last checkpoint at or below `cell`.
    while (points.back() <= cell) {
        const size_t before = points.size();
        Extend(points, text, before + 1);
        if (points.size() == before)
            break;
    }
    const size_t block = static_cast<size_t>(std::upper_bound(points.begin(), points.end(), cell) - points.begin()) - 1;
    int64_t at = points[block];
    for (qsizetype i = static_cast<qsizetype>(block) * kStride; i < text.size(); ++i) {
        const int64_t next = After(at, text[i].unicode());
        // The character whose span passes `cell` covers it. A tab from cell 3 runs to cell 8, so
        // cell 5 gives the tab's column and cell 3.
        if (next > cell)
            return Place{static_cast<int>(i), at};
        at = next;
    }
    return Place{static_cast<int>(text.size()), at};
}

void LineCells::Changed(int line, int column, bool lines_moved)
{
    if (lines_moved)
        lines_.erase(lines_.upper_bound(line), lines_.end());
    const auto found = lines_.find(line);
    if (found == lines_.end())
        return;
    // Checkpoints up to the edited column count only units before it, so they stay; with column
    // 5000, those at units 0 and 4096 remain.
    const size_t kept = static_cast<size_t>(column / kStride) + 1;
    if (found->second.size() > kept)
        found->second.resize(kept);
}

}  // namespace Upp
