#include "ui/framework/drawing/text_format.h"

#include "drawing_fixture.h"

namespace limitup {
namespace {

using TextFormats = DrawingFixture;
using namespace Gdiplus;

TEST_F(TextFormats, ACopyHasTheSettingsInAFormatOfItsOwn) {
    TextFormat original;
    ASSERT_TRUE(original.Create(StringFormatFlagsNoWrap));
    original.Alignment(StringAlignmentFar);
    original.Trimming(StringTrimmingEllipsisWord);
    original.HotkeyPrefix(HotkeyPrefixShow);

    TextFormat copy;
    copy.Create(0);
    copy = original;
    EXPECT_NE(copy.Handle(), original.Handle());
    original.Flags(StringFormatFlagsNoClip);
    EXPECT_EQ(original.Flags(), StringFormatFlagsNoClip);
    original.Delete();

    EXPECT_EQ(copy.Flags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(copy.Alignment(), StringAlignmentFar);
    EXPECT_EQ(copy.Trimming(), StringTrimmingEllipsisWord);
    EXPECT_EQ(copy.HotkeyPrefix(), HotkeyPrefixShow);
}

TEST_F(TextFormats, WithoutAFormatEverythingIsZero) {
    TextFormat none;
    none.Alignment(StringAlignmentFar);
    none.Flags(StringFormatFlagsNoWrap);
    EXPECT_EQ(none.Alignment(), StringAlignmentNear);
    EXPECT_EQ(none.Flags(), 0);
    EXPECT_EQ(TextFormat(none).Handle(), nullptr);
}

TEST_F(TextFormats, ACallersFormatOutlivesTheHolderAndItsNextFormat) {
    OwnedStringFormat first;
    OwnedStringFormat second;
    {
        TextFormat holder;
        holder.Create(0, LANG_NEUTRAL, TextFormat::Ownership::Caller);
        holder.Alignment(StringAlignmentCenter);
        first.Reset(holder.Handle());
        holder.Create(0);
        // A deleted format's address would be issued again.
        EXPECT_NE(holder.Handle(), first.Get());
        holder.Create(0, LANG_NEUTRAL, TextFormat::Ownership::Caller);
        holder.Alignment(StringAlignmentFar);
        second.Reset(holder.Handle());
    }
    TextFormat later;
    later.Create(0);
    EXPECT_EQ(FormatAlignment(first.Get()), StringAlignmentCenter);
    EXPECT_EQ(FormatAlignment(second.Get()), StringAlignmentFar);
}

}  // namespace
}  // namespace limitup
