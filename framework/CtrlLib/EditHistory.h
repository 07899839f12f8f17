// The steps an editor can undo and redo, within a bound on the memory they
// hold: a history that kept every step would let a few pastes of a long list
// hold gigabytes.
#pragma once

#include <QString>
#include <cstddef>
#include <deque>
#include <vector>

namespace Upp {

// A place in a text of lines; `column` counts UTF-16 units.
struct TextPosition {
    int line = 0;
    int column = 0;
    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

class EditHistory {
public:
    // One step: `removed` was at unit `at`, `inserted` took its place; the
    // caret and the anchor are those from before the step.
    struct Step {
        int at = 0;
        QString removed;
        QString inserted;
        TextPosition caret;
        TextPosition anchor;
        bool typed = false;
    };

    // Enough to take back the paste of a list of several million words over a
    // whole other one (the text of both, as UTF-16, is kept), yet a small part
    // of the memory that editing a long text takes anyway.
    static constexpr size_t kDefaultLimitBytes = size_t(64) << 20;

    // Steps beyond a lowered bound are dropped at once, the oldest first.
    void SetLimit(size_t bytes);
    // The memory the steps take, counted as their text plus a fixed overhead each.
    size_t Bytes() const { return bytes_; }

    void Clear();
    // Records a new change, which ends what there was to redo. A step larger
    // than the bound empties the whole history instead: the steps before it
    // would lead back to a text that no longer exists.
    void Add(Step step);
    // Whether a step removing `removed` units and inserting `inserted` units
    // would be kept; asked before its removed text is copied.
    bool Keeps(qsizetype removed, qsizetype inserted) const;
    // Text typed at `at`, right after the last step's typed text, joins that
    // step; false when there is no such step.
    bool JoinTyped(int at, QStringView text);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Hands out the step to undo; Undone() then keeps it for redo.
    Step TakeUndo();
    void Undone(Step step);
    // Hands out the step to redo; Redone() then keeps it for undo.
    Step TakeRedo();
    void Redone(Step step);

private:
    static size_t BytesOf(qsizetype removed, qsizetype inserted);
    static size_t BytesOf(const Step& step);
    void Keep(std::deque<Step>& steps, Step&& step);
    void ClearRedo();
    void DropOldest();

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    size_t bytes_ = 0;
    size_t limit_ = kDefaultLimitBytes;
};

}  // namespace Upp
