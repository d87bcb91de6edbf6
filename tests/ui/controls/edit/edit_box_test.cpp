/*
 * Drives a live edit box through keys, mouse presses, the clipboard and the input method, then
 * checks its text, caret, change count and drawn pixels. The fixture keeps one box and one change
 * counter; Start destroys and re-creates the box, gives it the focus and zeroes the counter, so a
 * loop over cases meets a fresh box in each round. Text positions pair a line counted from 1 with
 * a column counted from 0 in characters, while points are in window coordinates. The last test
 * compares the box after random edits with an EditLineBuffer built from the same text.
 */
#include "ui/controls/edit/edit_box.h"

#include <memory>
#include <random>

#include "runtime/clipboard.h"
#include "runtime/text_operations.h"
#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/controls/edit/text_geometry.h"
#include "ui/controls/menu/popup_menu.h"
#include "ui/host/popup_window.h"

namespace limitup {

// GoogleTest finds this printer by argument-dependent lookup, which does not reach into the
// unnamed namespace below; moved there, a failure would no longer read like 2:0.
void PrintTo(const TextPosition& position, std::ostream* out) {
    *out << position.line << ':' << position.column;
}

namespace {

using testing::ElementsAre;

// Spans x from 20 to 180 and y from 40 to 120 of the window; the literal points in the tests are
// chosen against these edges.
constexpr Rect kBox{20, 40, 160, 80};
constexpr ArgbColour kSelection = 0xFE3399FF;

class EditBoxTest : public HostTest {
protected:
    void SetUp() override { Open(); }

    // Destroy comes first because loops call this while the previous box is still open. The
    // counter is cleared last, so that nothing reported during creation, focusing or pumping
    // counts as an edit.
    void Start(const EditOptions& options = {}) {
        box.Destroy();
        box.Create(window, MakeRectF(kBox), options);
        box.SetOnChange([this](ControlHandle, ControlHandle) { ++changes; });
        host.FocusControl(box.Handle());
        Pump();
        changes = 0;
    }

    void StartLines(const TextValue& text, ScrollStyle style = ScrollStyle::Both) {
        Start({.text = text, .multiLine = true, .scrollStyle = style});
    }

    void Keys(std::initializer_list<int> keys) const {
        for (const int key : keys) Key(key);
    }

    // The modifier is held until this function returns, so it covers the whole list and is up
    // again for the caller's next step.
    void With(int modifier, std::initializer_list<int> keys) const {
        const HeldKey held(modifier);
        Keys(keys);
    }

    /// Where the box has told the system that its caret is.
    static Point CaretOnWindow() {
        // GetCaretPos answers in client coordinates of the window that has the caret; should it
        // fail, the zeroed point is returned.
        POINT place{};
        GetCaretPos(&place);
        return {place.x, place.y};
    }

    /// A point in the middle of the text's height, where the caret is after these keys.
    Point PlaceAfter(std::initializer_list<int> keys) const {
        // With an empty list nothing is pressed, and the result is simply where the caret stands
        // now. The system reports the caret's top, hence the 8 added to land within its row.
        Keys(keys);
        return {CaretOnWindow().x, CaretOnWindow().y + 8};
    }

    bool ShowsSelection() const {
        return testing::Value(Pixels(kBox), testing::Contains(IsColour(kSelection)));
    }

    bool HasInputContext() const {
        // ImmGetContext yields null while the window has no input context, which is how a test
        // sees that a box has taken it away.
        const HIMC context = ImmGetContext(window);
        ImmReleaseContext(window, context);
        return context != nullptr;
    }

    EditBox box;
    int changes = 0;
};

TEST_F(EditBoxTest, EachModeTakesItsOwnCharacters) {
    // Both minus signs of the typed string pass in the number modes, but Decimal keeps one of the
    // two points. The control characters neither insert nor delete: \b leaves the slash before it
    // in place.
    const std::pair<EditInputMode, TextValue> cases[] = {{EditInputMode::Normal, "-1.a/.2 -"_t},
                                                         {EditInputMode::Password, "-1.a/.2 -"_t},
                                                         {EditInputMode::ReadOnly, {}},
                                                         {EditInputMode::Integer, "-12-"_t},
                                                         {EditInputMode::Decimal, "-1.2-"_t}};
    for (const auto& [mode, expected] : cases) {
        Start({.inputMode = mode});
        Type(L"-1.a/\b\r\t.2 -\x7F");
        EXPECT_EQ(box.Text(), expected);
        // One change is expected for each character taken, and none for those refused, so ReadOnly
        // ends with 0.
        EXPECT_EQ(changes, TextLength(expected));
    }
}

TEST_F(EditBoxTest, KeysMoveByWholeCharactersAndAcrossLines) {
    StartLines("a中文\r\n\r\nxy"_t);
    const std::pair<int, TextPosition> steps[] = {
        {VK_LEFT, {1, 0}},  {VK_UP, {1, 0}},   {VK_END, {1, 3}},   {VK_RIGHT, {2, 0}},
        {VK_RIGHT, {3, 0}}, {VK_END, {3, 2}},  {VK_RIGHT, {3, 2}}, {VK_DOWN, {3, 2}},
        {VK_UP, {2, 0}},    {VK_LEFT, {1, 3}}, {VK_LEFT, {1, 2}},  {VK_DELETE, {1, 2}}};
    for (const auto& [key, expected] : steps) {
        Key(key);
        EXPECT_EQ(box.Caret(), expected) << key;
    }
    EXPECT_EQ(changes, 0);

    Keys({VK_BACK, VK_DOWN, VK_BACK, VK_RETURN, VK_RETURN});
    EXPECT_EQ(box.Text(), "a文\r\n\r\n\r\nxy"_t);
    EXPECT_EQ(box.Caret(), (TextPosition{3, 0}));
}

TEST_F(EditBoxTest, TypingReplacesTheSelectionInOneChangeAndLosingTheFocusDropsIt) {
    Start({.text = "涨停 abc"_t});
    Key(VK_END);
    // The text has six columns, so five steps back from column 6 select everything behind 涨. The
    // letter typed next has to remove and insert in a single change.
    With(VK_SHIFT, {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT});
    EXPECT_EQ(box.GetSelectedText(), "停 abc"_t);
    EXPECT_TRUE(ShowsSelection());
    Type(L"x");
    EXPECT_EQ(box.Text(), "涨x"_t);
    EXPECT_EQ(changes, 1);

    With(VK_SHIFT, {VK_HOME});
    // The other control lies at x = 300, outside the box, so its own drawing cannot disturb the
    // pixels searched for the selection colour.
    ProbeControl other;
    host.FocusControl(other.Create(window, {300, 40, 10, 10}));
    EXPECT_EQ(box.GetSelectedText(), TextValue());
    EXPECT_FALSE(ShowsSelection());
}

TEST_F(EditBoxTest, InsertionLeavesTheCaretBehindWhatWasTaken) {
    struct Case {
        bool multiLine;
        TextValue inserted, text;
        TextPosition caret;
    };
    // The caret starts between a and b. Lone \n characters are dropped and do not move it: "1\n2"
    // adds two columns and ends at {1, 3}. A single-line box takes what precedes the first break,
    // so "12\r\n34" also ends at {1, 3}.
    const Case cases[] = {{true, "12\r\n中4"_t, "a12\r\n中4b"_t, {2, 2}},
                          {true, "12\r\n"_t, "a12\r\nb"_t, {2, 0}},
                          {true, "\n\n"_t, "ab"_t, {1, 1}},
                          {true, "1\n2"_t, "a12b"_t, {1, 3}},
                          {false, "12\r\n34"_t, "a12b"_t, {1, 3}}};
    for (const Case& test : cases) {
        Start({.text = "ab"_t, .multiLine = test.multiLine});
        Key(VK_RIGHT);
        box.InsertText(test.inserted);
        EXPECT_EQ(box.Text(), test.text);
        EXPECT_EQ(box.Caret(), test.caret) << test.inserted.ToUtf8();
    }
}

TEST_F(EditBoxTest, TheClipboardServesWhatTheModeAllows) {
    struct Case {
        EditInputMode mode;
        int key;
        TextValue text, clipboard;
    };
    using enum EditInputMode;
    const Case cases[] = {{Normal, 'X', {}, "股票"_t},         {Normal, 'V', "旧"_t, "旧"_t},
                          {ReadOnly, 'C', "股票"_t, "股票"_t}, {ReadOnly, 'X', "股票"_t, "旧"_t},
                          {ReadOnly, 'V', "股票"_t, "旧"_t},   {Password, 'C', "股票"_t, "旧"_t},
                          {Password, 'X', "股票"_t, "旧"_t}};
    for (const Case& test : cases) {
        Start({.text = "股票"_t});
        // The clipboard is seeded anew in each round, so a refused copy or cut shows as 旧 still
        // being there.
        ASSERT_TRUE(SetClipboardText("旧"_t));
        With(VK_CONTROL, {'A'});
        // The selection is made before the mode changes and must survive the switch; otherwise
        // ReadOnly with C would have nothing to copy.
        box.InputMode(test.mode);
        With(VK_CONTROL, {test.key});
        EXPECT_EQ(box.Text(), test.text) << static_cast<char>(test.key);
        EXPECT_EQ(ClipboardText(), test.clipboard) << static_cast<char>(test.key);
    }
}

TEST_F(EditBoxTest, WhatCannotBeCopiedIsNotCut) {
    Start({.text = "股票"_t});
    // While this window holds the clipboard open, the box's copy is meant to fail, and a cut that
    // deleted anyway would lose the text. It is closed before the check so that later tests can
    // open it.
    ASSERT_TRUE(OpenClipboard(window));
    With(VK_CONTROL, {'A', 'X'});
    CloseClipboard();
    EXPECT_EQ(box.Text(), "股票"_t);
}

TEST_F(EditBoxTest, SwitchingToAPasswordMasksTheTextAtOnce) {
    // Three literal asterisks in the normal mode serve as the reference picture: 中 takes two bytes
    // but must be masked by one asterisk, so "a中b" has to look the same.
    Start({.text = "***"_t});
    const auto masked = Pixels(kBox);
    Start({.text = "a中b"_t});
    EXPECT_NE(Pixels(kBox), masked);
    box.InputMode(EditInputMode::Password);
    EXPECT_EQ(Pixels(kBox), masked);
}

TEST_F(EditBoxTest, ASingleLineBoxIgnoresItsScrollStyle) {
    // Sixty characters are far wider than the box, so wrapping or a scroll bar would change the
    // picture.
    const TextValue text = RepeatText(20, "很长 "_t);
    Start({.text = text, .scrollStyle = ScrollStyle::None});
    const auto plain = Pixels(kBox);
    Start({.text = text, .scrollStyle = ScrollStyle::Vertical});
    EXPECT_EQ(Pixels(kBox), plain);
    EXPECT_EQ(FirstChild(box.Handle()), ControlHandle::None);
}

TEST_F(EditBoxTest, AClickWhereTheCaretStoodPutsItThereAgain) {
    for (const ScrollStyle style : {ScrollStyle::Both, ScrollStyle::Vertical}) {
        StartLines(
            "a \t中 b\r\n一二三四五六七八九十甲乙丙丁戊\r\nab cd ef gh ij kl mn op qr st uv\r\nz"_t,
            style);
        EXPECT_EQ(box.HitTest({170, 45}), (TextPosition{1, 6}));
        EXPECT_EQ(box.HitTest({0, 110}), (TextPosition{4, 0}));
        Key(VK_HOME);
        Point previous;
        TextPosition expected;
        int shared = 0;
        // Walks the caret one column at a time through the first three lines, wrapped and
        // unwrapped, and asks at each stop which position a click there would mean. It ends
        // because Right moves on from a line's end to the next line.
        while (box.Caret().line < 4) {
            const TextPosition position = box.Caret();
            const Point place = PlaceAfter({});
            if (position.line == 1) {
                EXPECT_NE(place, previous) << "Spaces have a width.";
            }
            // Where a line wraps at a space, the columns on both sides of it share a place, which
            // means the first of them. Without wrapping, the view scrolls to keep the caret there.
            if (place == previous && style == ScrollStyle::Vertical) {
                ++shared;
            } else {
                expected = position;
            }
            EXPECT_EQ(box.HitTest(place), expected);
            previous = place;
            Key(VK_RIGHT);
        }
        if (style == ScrollStyle::Vertical) {
            EXPECT_GT(shared, 0) << "The third line wraps at a space.";
        }
    }
}

TEST_F(EditBoxTest, TheMouseSelectsARangeAWordAndALine) {
    Start({.text = "中文 word9, x "_t});
    // Places are read from the caret instead of being computed from font widths: second is column
    // 1, inWord is column 5, between o and r, and end is column 12.
    const Point second = PlaceAfter({VK_RIGHT});
    const Point inWord = PlaceAfter({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
    const Point end = PlaceAfter({VK_END});

    // The drag ends at y = 250, below the box; with a single line just the x counts, so columns 1
    // to 5 are selected.
    Drag(inWord, {second.x, 250});
    EXPECT_EQ(box.GetSelectedText(), "文 wo"_t);
    DoubleClick(second);
    EXPECT_EQ(box.GetSelectedText(), "文"_t);
    box.Text(box.Text());
    Click(end);  // A third click, or a single one: either ends the series.
    DoubleClick(end);
    EXPECT_EQ(box.Caret(), (TextPosition{1, 12}));

    Click(end);
    Click(inWord);
    // Sent without a pause, since the third press must follow within half a second.
    const LPARAM place = MAKELPARAM(inWord.x, inWord.y);
    box.SendEvent(WM_LBUTTONDOWN, DoubleClickMarker, place);
    // A move at the same place follows the double click, as a real mouse may send one; it must not
    // shrink the selected word. The word includes the digit but not the comma.
    box.SendEvent(WM_MOUSEMOVE, ToParam(box.Handle()), place);
    EXPECT_EQ(box.GetSelectedText(), "word9"_t);
    box.SendEvent(WM_LBUTTONDOWN, MK_LBUTTON, place);
    EXPECT_EQ(box.GetSelectedText(), box.Text());
}

TEST_F(EditBoxTest, TheCaretBlinksInItsColumnAndGoesWithTheFocus) {
    Start();
    // Taken before the first blink, so the picture has no caret in it.
    const auto without = Pixels(kBox);
    ASSERT_TRUE(PumpUntil([&] { return Pixels(kBox) != without; }));
    ASSERT_TRUE(PumpUntil([&] { return Pixels(kBox) == without; }));
    Key(VK_HOME);
    // Waits for the phase in which the caret is drawn; sent in the other phase, FocusOut would
    // leave the same pixels even if it erased nothing.
    ASSERT_TRUE(PumpUntil([&] { return Pixels(kBox) != without; }));
    box.SendEvent(ControlMessage::FocusOut);
    EXPECT_EQ(Pixels(kBox), without);
}

TEST_F(EditBoxTest, ANewTextEndsTheBlinkingOfABoxWithoutTheFocus) {
    box.Create(window, MakeRectF(kBox));
    const auto without = Pixels(kBox);
    // The event goes straight to the box while the host has not given it the focus. Setting a text
    // must then stop the blinking, so the timer message that follows may draw nothing.
    box.SendEvent(ControlMessage::FocusIn);
    box.Text({});
    box.SendEvent(WM_TIMER);
    EXPECT_EQ(Pixels(kBox), without);
}

TEST_F(EditBoxTest, AHiddenBoxDrawsNoCaret) {
    ProbeControl parent;
    parent.Create(window, MakeRectF(kBox));
    // The parent comes last because it stays hidden afterwards, whereas the box is created anew by
    // Start and begins visible again.
    for (ControlBase* hidden : std::initializer_list<ControlBase*>{&box, &parent}) {
        Start();
        box.Reparent(parent.Handle());
        hidden->Visible(false);
        Pump();
        const auto without = Pixels(kBox);
        Key(VK_HOME);
        EXPECT_EQ(Pixels(kBox), without);
    }
}

TEST_F(EditBoxTest, TheViewFollowsTheCaretTheWheelAndTheBars) {
    const RectF inside = InsetRectF(MakeRectF(kBox), 1);
    for (const ScrollStyle style : {ScrollStyle::Both, ScrollStyle::Vertical}) {
        // Each line of 70 characters is far wider than the box and the lines together are higher,
        // so the keys force scrolling in both directions, or in height alone when wrapped.
        StartLines(RepeatText(12, RepeatText(70, "长"_t) + "\r\n"_t), style);
        for (const int key : {VK_END, VK_DOWN, VK_DOWN, VK_HOME, VK_DOWN, VK_UP, VK_UP, VK_END}) {
            EXPECT_TRUE(PointInRect(inside, PlaceAfter({key}))) << key;
        }
    }

    StartLines(RepeatText(30, "行\r\n"_t));
    const auto topLine = [&] { return box.HitTest({25, 46}).line; };
    Wheel(-2);
    EXPECT_EQ(topLine(), 7);
    auto& bar = *Resolve<ScrollBar>(FirstChild(box.Handle()));
    EXPECT_GT(bar.Position(), 0);
    Wheel(5);
    EXPECT_EQ(topLine(), 1);

    Drag({bar.Left() + 5, bar.Top() + 15}, {bar.Left() + 5, 290});
    EXPECT_EQ(box.HitTest({25, 105}).line, 31);
    box.Height(600);
    EXPECT_EQ(topLine(), 1) << "All of the text fits now.";
}

TEST_F(EditBoxTest, AnInsertionThatLeavesTheViewScrollsByItsOwnHeight) {
    const TextValue inserted = "1\r\n2\r\n3"_t;
    StartLines(RepeatText(12, "行\r\n"_t));
    Keys({VK_DOWN, VK_DOWN, VK_DOWN});
    const auto& bar = *Resolve<ScrollBar>(FirstChild(box.Handle()));
    // Starting from 0 makes the final position equal to the distance scrolled.
    ASSERT_EQ(bar.Position(), 0);
    box.InsertText(inserted);

    // The caret's height, and all three lines of the text, rather than one line.
    const Surface surface({1, 1});
    const TextFormat format = MakeEditFormat(/*wraps=*/false);
    const std::wstring units = TextToUtf16(inserted);
    const TextRun run{units, UiModule::DefaultFont().Get(), format.Handle()};
    EditLineBuffer lines;
    lines.SetText(box.Text(), true, EditInputMode::Normal, {});
    lines.Measure(surface.Graphics(), {}, run.font, run.format, ScrollStyle::Both);
    const int insertedHeight = ToInt(MeasureString(surface.Graphics(), run, {})->height);
    // With a line height of 16 and 48 for the inserted text, for example, the position would be 16
    // + 1 + 48 = 65.
    EXPECT_EQ(bar.Position(), lines.LineHeight() + 1 + insertedHeight);
}

TEST_F(EditBoxTest, ALowViewIsNotScrolledPastTheCaret) {
    StartLines(RepeatText(6, "行\r\n"_t), ScrollStyle::None);
    box.Height(25);
    for (const int key : {VK_DOWN, VK_DOWN, VK_RETURN, VK_UP, VK_UP}) {
        // The key is sent directly, so the picture is taken while the caret is still drawn. If the
        // repaint below changes nothing, the caret was outside the view.
        box.SendEvent(WM_KEYDOWN, key);
        const auto withCaret = Pixels(kBox);
        box.BackgroundColour(box.BackgroundColour());  // A paint takes the caret away.
        EXPECT_FALSE(Pixels(kBox) == withCaret) << key;
    }
}

TEST_F(EditBoxTest, SettingTheTextWorksWhenReadOnlyAndMayPutTheCaretAtTheEnd) {
    Start({.multiLine = true, .inputMode = EditInputMode::ReadOnly});
    // ReadOnly holds back the user, not the program: both settings take effect and both are
    // counted as changes.
    box.Text("a\r\n中文"_t, CaretPlace::End);
    EXPECT_EQ(box.Caret(), (TextPosition{2, 2}));
    EXPECT_EQ(TextAt(reinterpret_cast<const char*>(box.SendEvent(WM_GETTEXT))), "a\r\n中文"_t);
    box.Text("b"_t);
    EXPECT_EQ(box.Caret(), (TextPosition{1, 0}));
    EXPECT_EQ(changes, 2);
}

TEST_F(EditBoxTest, TheContextMenuOffersWhatIsPossibleAndItsCommandComesBack) {
    PopupMenu menu;
    UiModule::Load(&menu);
    ASSERT_TRUE(SetClipboardText("贴"_t));
    const auto choose = [&](int key) {
        // The key is posted, so it waits in the queue until the popup handles messages, and the
        // callback returns first.
        menu.SetOnPopup([key](HWND popup, bool) { PostMessageW(popup, WM_KEYDOWN, key, 0); });
        RightClick({25, 80});
        return std::vector{menu.ItemState(1), menu.ItemState(2), menu.ItemState(3),
                           menu.ItemState(5)};
    };
    using enum MenuItemState;
    Start();
    // An empty box leaves just item 3 enabled of the four looked at. The states show how the menu
    // was filled on opening, since 贴 is already in the box when they are read.
    EXPECT_THAT(choose('P'), ElementsAre(Disabled, Disabled, Normal, Disabled));
    EXPECT_EQ(box.Text(), "贴"_t);
    box.InputMode(EditInputMode::ReadOnly);
    choose('A');
    EXPECT_THAT(choose(VK_ESCAPE), ElementsAre(Disabled, Normal, Disabled, Normal));
}

TEST_F(EditBoxTest, TheInputContextIsAlwaysGivenBack) {
    ASSERT_TRUE(HasInputContext());
    const std::function<void(std::unique_ptr<EditBox>&)> endings[] = {
        [](auto& edit) { edit->SendEvent(ControlMessage::FocusOut); },
        [](auto& edit) { edit->InputMode(EditInputMode::Normal); },
        [](auto& edit) { edit->Destroy(); }, [](auto& edit) { edit.reset(); }};
    for (const auto& end : endings) {
        auto edit = std::make_unique<EditBox>();
        host.FocusControl(
            edit->Create(window, MakeRectF(kBox), {.inputMode = EditInputMode::Integer}));
        // The second FocusIn finds no context to take. Were that null stored over the first one,
        // the endings below would have nothing to give back.
        edit->SendEvent(ControlMessage::FocusIn);  // As when the window is activated again.
        EXPECT_FALSE(HasInputContext());
        end(edit);
        EXPECT_TRUE(HasInputContext());
    }
}

TEST_F(EditBoxTest, AnInputMethodsResultIsInsertedOnce) {
    Start();
    for (std::wstring result : {L"A股", L"ok"}) {
        const HIMC context = ImmGetContext(window);
        // The length is in bytes, two for each UTF-16 unit: 4 for "A股". The completion that
        // follows turns the composition into a result, and a second insertion of it would show in
        // the final text.
        ImmSetCompositionStringW(context, SCS_SETSTR, result.data(), result.size() * 2, nullptr, 0);
        Pump();
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(window, context);
        Pump();
    }
    EXPECT_EQ(box.Text(), "A股ok"_t);
}

TEST_F(EditBoxTest, TheChangeRoutineMayReleaseTheBoxAndACopyOutlivesIt) {
    auto edit = std::make_unique<EditBox>();
    edit->Create(window, MakeRectF(kBox), {.text = "a"_t, .font = {.size = 16}, .multiLine = true});
    EditBox copy(*edit);
    // The box is deleted while its own Text call is still running, so that call may not touch a
    // member once this routine returns.
    edit->SetOnChange([&](ControlHandle, ControlHandle) { edit.reset(); });
    edit->Text("b"_t, CaretPlace::End);
    EXPECT_EQ(edit, nullptr);
    EXPECT_EQ(copy.Text(), "a"_t);
    EXPECT_NE(copy.Create(window, MakeRectF(kBox)), ControlHandle::None);
}

TEST_F(EditBoxTest, NoEditSplitsACharacterOrLeavesAColumnOutsideItsLine) {
    constexpr int kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,     VK_DOWN,  VK_HOME,
                             VK_END,  VK_BACK,  VK_DELETE, VK_RETURN};
    const TextValue pieces[] = {"中"_t, "a"_t, " "_t, "文\r\n字"_t, "\n"_t, "€5"_t, "丂\\"_t};
    for (const bool multiLine : {false, true}) {
        Start({.multiLine = multiLine, .scrollStyle = ScrollStyle::Vertical});
        // The generator's sequence is fixed by the standard, so the seed gives the same numbers in
        // each run and the traced step can be found again.
        std::mt19937 random(7);
        const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
        // Gives x from 21 to 160 and y from 41 to 118, inside the box.
        const auto somewhere = [&] { return Point{21 + below(140), 41 + below(78)}; };
        for (int step = 0; step < 300; ++step) {
            const int key = kKeys[below(std::size(kKeys))];
            const std::function<void()> actions[] = {
                [&] { Key(key); }, [&] { With(VK_SHIFT, {key}); },
                [&] { box.InsertText(pieces[below(std::size(pieces))]); },
                [&] { DoubleClick(somewhere()); }, [&] { Drag(somewhere(), somewhere()); }};
            actions[below(std::size(actions))]();

            SCOPED_TRACE(step);
            EditLineBuffer model;
            model.SetText(box.Text(), multiLine, EditInputMode::Normal, {});
            // The set holds the characters of all the pieces. A two-byte character cut in half
            // would decode to something outside it.
            ASSERT_EQ(TextToUtf16(box.Text()).find_first_not_of(L"中a 文\r\n字€5丂\\"),
                      std::wstring::npos);
            for (const TextPosition position : {box.Anchor(), box.Caret()}) {
                ASSERT_TRUE(model.IsValidLine(position.line));
                ASSERT_LE(position.column, model.LineLength(position.line));
            }
        }
    }
}

}  // namespace
}  // namespace limitup
