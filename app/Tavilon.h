// The main window: two editors, the coding choices and the four handlers.
#pragma once

#include <CtrlLib/CtrlLib.h>

#define LAYOUTFILE <app/Tavilon.lay>
#include <CtrlCore/lay.h>

class Tavilon : public WithTavilonLayout<Upp::TopWindow> {
public:
    typedef Tavilon CLASSNAME;

    Tavilon();

    // Handlers bound to the controls.
    void Calculate();
    void Clear();
    void Copy();
    void AlgorithmChanged();

    // The encoders; each reads the code length from `codelenlist` itself.
    Upp::String SoundexCode(Upp::String word);
    Upp::String MetaphoneCode(Upp::String word);

    // Letter tests of the Metaphone rules; they depend on their arguments alone.
    bool NextLetterIs(Upp::String word, int pos, Upp::String letter);
    bool PrevLetterIs(Upp::String word, int pos, Upp::String letter);
    bool HasTextAt(Upp::String word, int pos, Upp::String text);
    bool IsVowelAt(Upp::String word, int pos);
};
