/*
 * Builds the window from its layout, binds the three buttons and the algorithm choice to their
 * handlers, and fills the separator and algorithm choices. Choosing an algorithm resets the code
 * length field, which both encoders read on every call.
 */
#include "Tavilon.h"

using namespace Upp;

Tavilon::Tavilon()
{
    CtrlLayout(*this, "Tavilon 2.1");
    computebutton <<= THISBACK(Calculate);
    clearbutton.WhenPush = THISBACK(Clear);
    copybutton.WhenPush = THISBACK(Copy);
    algorithm.WhenAction = THISBACK(AlgorithmChanged);

    separatorlist.Add("\t", "tab");
    separatorlist.Add(",", "comma");
    separatorlist.Add(";", "semicolon");
    separatorlist.Add(":", "colon");
    separatorlist.Add("-", "dash");
    separatorlist.Add("/", "slash");
    // Tab starts selected; the first argument of each Add is the key that Calculate writes between
    // code and line.
    separatorlist.SetIndex(0);

    algorithm.Add("soundex", "soundex");
    algorithm.Add("metaphone", "metaphone");
    algorithm.SetIndex(0);

    codelenlist.SetData(4);
    // Derives the length from the selected algorithm (index 0, soundex, gives 4), so the field and
    // the choice agree from the start.
    AlgorithmChanged();
    Clear();
}

void Tavilon::Clear()
{
    outputlist.Clear();
    inputlist.Clear();
    outputlabel.SetText("Results");
}

void Tavilon::Copy()
{
    outputlist.SelectAll();
    outputlist.Copy();
}

void Tavilon::AlgorithmChanged()
{
    // Any key other than metaphone gets 4.
    codelenlist.SetData(algorithm.GetData() == "metaphone" ? 6 : 4);
}
