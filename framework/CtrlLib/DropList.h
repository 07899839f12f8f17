// A closed list that opens to offer its entries; each entry is a key and the
// text shown for it.
//
// WhenAction fires on every pick from the opened list (a click or Enter), also
// of the entry already shown, with the new selection already taken; and on a
// keyboard or wheel change of the closed list only when the selection changes.
// SetIndex and SetData never fire it. GetData gives the selected key.
#pragma once

#include <CtrlCore/CtrlCore.h>

#include <vector>

namespace Upp {

class DropList : public Ctrl {
public:
    DropList();

    DropList& Add(const Value& key, const Value& text);

    // -1, or an index outside the list, leaves nothing selected.
    void SetIndex(int index);
    int GetIndex() const;
    int GetCount() const { return static_cast<int>(keys_.size()); }
    // Void for an index outside the list.
    Value GetKey(int index) const { return Entry(keys_, index); }
    Value GetValue(int index) const { return Entry(texts_, index); }

    // The selected key; void when nothing is selected.
    Value GetData() const override;
    // Selects the first entry with this key, or nothing when no entry has it.
    void SetData(const Value& key) override;

private:
    static Value Entry(const std::vector<Value>& entries, int index)
    {
        return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)] : Value();
    }

    std::vector<Value> keys_;
    std::vector<Value> texts_;
};

}  // namespace Upp
