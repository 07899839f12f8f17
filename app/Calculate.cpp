#include "Tavilon.h"

using namespace Upp;

// Codes every line of the input list with the chosen algorithm and shows one
// line per non-blank code: code, separator, the line as it was entered.
// A result past what a text can hold leaves both lists and the label as they
// were and says so.
void Tavilon::Calculate()
{
    const String label = outputlabel.GetText();
    try {
        const String input = inputlist.GetData();
        const Vector<String> pieces = Split(input, "\n", true);

        String output;
        int count = 0;
        for (const String& piece : pieces) {
            const String code = algorithm.GetData() == "metaphone" ? MetaphoneCode(piece) : SoundexCode(piece);
            if (TrimBoth(code).IsEmpty())
                continue;
            output << code << separatorlist.GetData() << piece << "\n";
            ++count;
            outputlabel.SetText(String("Results: ") + FormatInteger(count) + " calculations.");
        }
        outputlist.SetData(output);
    } catch (const TextTooLarge&) {
        outputlabel.SetText(label);
        Exclamation("The result is too large to show (more than 2 GiB of text). Try a shorter list.", *this);
    }
}
