#include "EditHistory.h"

#include <utility>

namespace Upp {

size_t EditHistory::BytesOf(qsizetype removed, qsizetype inserted)
{
    return sizeof(Step) + sizeof(QChar) * (static_cast<size_t>(removed) + static_cast<size_t>(inserted));
}

// What the strings hold, not just their length: typing grows a step's text
// ahead of need.
size_t EditHistory::BytesOf(const Step& step)
{
    return BytesOf(step.removed.capacity(), step.inserted.capacity());
}

void EditHistory::SetLimit(size_t bytes)
{
    limit_ = bytes;
    DropOldest();
}

void EditHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

bool EditHistory::Keeps(qsizetype removed, qsizetype inserted) const
{
    return BytesOf(removed, inserted) <= limit_;
}

void EditHistory::ClearRedo()
{
    for (const Step& step : redo_)
        bytes_ -= BytesOf(step);
    redo_.clear();
}

void EditHistory::Add(Step step)
{
    ClearRedo();
    if (BytesOf(step) > limit_) {
        Clear();
        return;
    }
    Keep(undo_, std::move(step));
    DropOldest();
}

bool EditHistory::JoinTyped(int at, QStringView text)
{
    if (undo_.empty())
        return false;
    Step& last = undo_.back();
    if (!last.typed || last.at + last.inserted.size() != at)
        return false;
    ClearRedo();
    bytes_ -= BytesOf(last);
    last.inserted += text;
    if (BytesOf(last) > limit_) {
        Clear();
        return true;
    }
    bytes_ += BytesOf(last);
    DropOldest();
    return true;
}

EditHistory::Step EditHistory::TakeUndo()
{
    Step step = std::move(undo_.back());
    undo_.pop_back();
    bytes_ -= BytesOf(step);
    return step;
}

void EditHistory::Undone(Step step)
{
    step.typed = false;
    Keep(redo_, std::move(step));
}

EditHistory::Step EditHistory::TakeRedo()
{
    Step step = std::move(redo_.back());
    redo_.pop_back();
    bytes_ -= BytesOf(step);
    return step;
}

void EditHistory::Redone(Step step)
{
    Keep(undo_, std::move(step));
}

void EditHistory::Keep(std::deque<Step>& steps, Step&& step)
{
    bytes_ += BytesOf(step);
    steps.push_back(std::move(step));
}

void EditHistory::DropOldest()
{
    // The redo steps lie beyond the newest undo step, so the oldest step of
    // all is the first undo step, and past those the farthest redo step.
    while (bytes_ > limit_ && !undo_.empty()) {
        bytes_ -= BytesOf(undo_.front());
        undo_.pop_front();
    }
    while (bytes_ > limit_ && !redo_.empty()) {
        bytes_ -= BytesOf(redo_.front());
        redo_.pop_front();
    }
}

}  // namespace Upp
