// Text leaves the program with exactly its bytes: bytes that are not UTF-8,
// which the editors carry as stand-in characters, reach the clipboard as
// themselves, and what the program copied pastes back whole.
#include <CtrlCore/QtText.h>

#include <random>

#include "window_fixture.h"

namespace window_test {
namespace {

QByteArray ClipboardBytes(const char* format)
{
    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(format));
}

bool HasStandIn(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return IsRawByte(ch.unicode()); });
}

TEST(QtTextTest, BytesSurviveTheWayThroughUtf16)
{
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 24), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 4 ? random() : random() % 0x80);
        const QString wide = Utf8ToQString(bytes.constData(), bytes.size());
        EXPECT_EQ(ToUtf8Bytes(wide), bytes);
        EXPECT_EQ(ToUtf8String(wide), String(bytes.constData(), static_cast<int>(bytes.size())));
        EXPECT_EQ(ToQString(String(bytes.constData(), static_cast<int>(bytes.size()))), wide);
    }
    // Stand-in characters written as UTF-8 are three bytes of their own, so
    // they decode as those three bytes and never as the byte they stand for.
    EXPECT_EQ(Utf8ToQString("\xEE\xBB\x83", 3), QString(QChar(0xEEEE)) + QChar(0xEEBB) + QChar(0xEE83));
    EXPECT_EQ(ToUtf8Bytes(QString(QChar(0xEEC3)) + QChar(u'a')), QByteArray("\xC3"
                                                                            "a"));
    const QChar lone[] = {QChar(0xD800), QChar(u'x'), QChar(0xDC00)};
    EXPECT_EQ(ToUtf8Bytes(QStringView(lone, 3)), QByteArray("\xEF\xBF\xBDx\xEF\xBF\xBD"));
    EXPECT_EQ(ToUtf8Bytes(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("\xF0\x9F\x98\x80"));
}

class ClipboardTest : public WindowTest {};

TEST_F(ClipboardTest, CopyGivesTheResultBytesAndPastesThemBackWhole)
{
    Tavilon& w = Window();
    w.inputlist.SetData(String("été\r\n\xF0\x9F\x98\x80x\r\nrobert"));
    QTest::mouseClick(w.computebutton.GetQWidget(), Qt::LeftButton);
    const String result = Text(w.outputlist);
    ASSERT_EQ(result,
              "\xC3"
              "300\tété\r\n\xF0"
              "200\t\xF0\x9F\x98\x80x\r\nR163\trobert\r\n");

    QTest::mouseClick(w.copybutton.GetQWidget(), Qt::LeftButton);
    const QByteArray bytes(
        "\xC3"
        "300\tété\n\xF0"
        "200\t\xF0\x9F\x98\x80x\nR163\trobert\n");
    EXPECT_EQ(ClipboardBytes("text/plain"), bytes);
    EXPECT_EQ(ClipboardBytes("text/plain;charset=utf-8"), bytes);
    EXPECT_EQ(ReadClipboardText(), String(bytes.constData(), static_cast<int>(bytes.size())));
    EXPECT_FALSE(HasStandIn(QGuiApplication::clipboard()->text())) << "the stand-in never leaves the program";

    // Pasted into the input list, the copied result is the same bytes again.
    w.inputlist.Clear();
    w.inputlist.SetFocus();
    QTest::keyClick(w.inputlist.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(w.inputlist), result);
}

TEST_F(ClipboardTest, TextFromOtherProgramsPastesAsTheirText)
{
    Tavilon& w = Window();
    struct PasteCase {
        const char* format;
        QByteArray bytes;
        const char* pasted;
    };
    const PasteCase cases[] = {
        // A form that names UTF-8 is taken byte for byte, first.
        {"text/plain;charset=utf-8", QByteArray("B\xFFx\nR\xC3\xA9"), "B\xFFx\r\nR\xC3\xA9"},
        // Plain text alone is read as Qt reads it.
        {"text/plain", QByteArray("R\xC3\xA9\nx"), "R\xC3\xA9\r\nx"},
    };
    for (const PasteCase& c : cases) {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(c.format), c.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        w.inputlist.Clear();
        w.inputlist.SetFocus();
        QTest::keyClick(w.inputlist.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(w.inputlist), c.pasted) << c.format;
    }
    // No text at all: a paste changes nothing.
    w.inputlist.SetData(String("kept"));
    w.inputlist.SelectAll();
    auto* image_only = new QMimeData;
    image_only->setData("image/png", QByteArray("\x89PNG"));
    QGuiApplication::clipboard()->setMimeData(image_only);
    QTest::keyClick(w.inputlist.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(w.inputlist), "kept");
}

}  // namespace
}  // namespace window_test
