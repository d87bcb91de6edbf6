#include "ui/listview/image_list.h"

#include "resources/pictures.h"
#include "ui/framework/drawing/icons.h"
#include "ui/listview/list_fixture.h"

namespace limitup {
namespace {

constexpr ArgbColour kRed = 0xFFFF0000;
constexpr ArgbColour kGreen = 0xFF00FF00;

OwnedIcon IconOf(const ImageList& images, int index) {
    return OwnedIcon(ImageList_GetIcon(images.Handle(), index, ILD_NORMAL));
}

ArgbColour ColourOf(const ImageList& images, int index) {
    return IconToBitmap(IconOf(images, index).Get()).Pixels().At(3, 3);
}

TEST(ImageList, TakesPicturesAndOutlivesItsHolders) {
    const LeakCheck leaks;
    ImageList images;
    ASSERT_TRUE(images.Create(65, 19));
    EXPECT_EQ(ImageList_GetBkColor(images.Handle()), kWhite);
    EXPECT_EQ(ImageList(images).AddPicture(pictures::kRowImage), 0);
    EXPECT_EQ(images.AddPicture(ByteSet{1, 2, 3}), ImageList::kFailed);
    EXPECT_EQ(ImageList_GetImageCount(images.Handle()), 1);

    EXPECT_TRUE(images.RemoveAll());
    EXPECT_EQ(ImageList_GetImageCount(images.Handle()), 0);
    EXPECT_EQ((Size{images.IconWidth(), images.IconHeight()}), (Size{65, 19}));

    EXPECT_TRUE(images.Destroy());
    EXPECT_FALSE(images.Destroy());
    EXPECT_EQ(images.IconWidth(), 0);
    EXPECT_EQ(images.AddPicture(pictures::kRowImage), ImageList::kFailed);
    SharedPicture().Clear();
}

TEST(ImageList, AddsReplacesAndRemovesImages) {
    StartGdiplus();
    Swatches images(16, {kRed, kGreen});
    EXPECT_EQ(images.AddIcon(IconOf(images, 0).Get()), 2);
    EXPECT_TRUE(images.ReplaceIcon(IconOf(images, 1).Get(), 0));
    EXPECT_TRUE(images.Replace(Swatches::Square(16, 0xFF0000FF).Get(), 1));
    EXPECT_EQ(ColourOf(images, 0), kGreen);
    EXPECT_EQ(ColourOf(images, 1), 0xFF0000FF);
    EXPECT_TRUE(images.Remove(1));
    EXPECT_EQ(ColourOf(images, 1), kRed);
    EXPECT_FALSE(images.Remove(2));
    EXPECT_FALSE(images.ReplaceIcon(IconOf(images, 0).Get(), 9));
}

}  // namespace
}  // namespace limitup
