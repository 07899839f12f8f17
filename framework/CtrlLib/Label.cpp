/*
 * A plain-text QLabel. SetLabel strips the access-key marks; SetText stores the text and posts at
 * most one queued Show at a time, while update_pending_ marks that one is waiting.
 */
#include "Label.h"

#include <QLabel>

#include <CtrlCore/QtText.h>

namespace Upp {

Label::Label() : Ctrl(new QLabel)
{
    auto* label = static_cast<QLabel*>(GetQWidget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

Label& Label::SetLabel(const char* label)
{
    String text;
    for (const char* s = label; *s; ++s) {
        // The byte after "&" is kept as it is, so "&&" leaves one "&" and a trailing "&" is
        // dropped.
        if (*s == '&') {
            ++s;
            if (*s == '\0')
                break;
        }
        text.Cat(static_cast<unsigned char>(*s));
    }
    return SetText(text);
}

Label& Label::SetText(const String& text)
{
    text_ = text;
    if (!update_pending_) {
        update_pending_ = true;
        QMetaObject::invokeMethod(
            GetQWidget(), [this] { Show(); }, Qt::QueuedConnection);
    }
    return *this;
}

void Label::Show()
{
    update_pending_ = false;
    static_cast<QLabel*>(GetQWidget())->setText(ToQString(text_));
}

}  // namespace Upp
