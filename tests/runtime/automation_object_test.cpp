#include "runtime/automation_object.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "runtime/numbers.h"
#include "support/printers.h"
#include "support/sample_pictures.h"

namespace limitup {
namespace {

constexpr wchar_t kRequestClass[] = L"WinHttp.WinHttpRequest.5.1";

/// Has the type information of a request object, and hands every call to a routine.
class CallRecorder : public IDispatch {
public:
    CallRecorder() {
        CLSID id;
        CLSIDFromProgID(kRequestClass, &id);
        CoCreateInstance(id, nullptr, CLSCTX_ALL, IID_IDispatch, model_.Out());
    }

    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override {
        return model_->GetTypeInfo(index, locale, out);
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO*, UINT*) override {
        onCall(*parameters);
        return result && parameters->cArgs > 0 ? VariantCopy(result, parameters->rgvarg) : S_OK;
    }

    ULONG references = 0;
    std::function<void(const DISPPARAMS&)> onCall = [](const DISPPARAMS&) {};

private:
    OwnedInterface<IDispatch> model_;
};

TEST(AutomationObjectTest, CallsARealObjectByName) {
    AutomationObject request;
    EXPECT_FALSE(request.CallMethod(L"Abort"));
    ASSERT_TRUE(request.Create(kRequestClass));
    EXPECT_FALSE(request.Create(L"No.Such.Class"));

    EXPECT_FALSE(request.CallMethod(L"Send")) << "not open yet";
    EXPECT_TRUE(request.CallMethod(L"Open", "GET"_t, "http://127.0.0.1/"_t, false));
    EXPECT_TRUE(request.WriteProperty(L"Option", 6, false));
    EXPECT_FALSE(request.WriteProperty(L"Status", 1));
    EXPECT_FALSE(request.CallMethod(L"NoSuchMethod"));
    EXPECT_EQ(request.ReadNumberProperty(L"Status"), 0);
    EXPECT_TRUE(AutomationObject().Create(L"{2087C2F4-2CEF-4953-A8AB-66779B670495}"));
}

TEST(AutomationObjectTest, PassesArgumentsAndConvertsResults) {
    CallRecorder recorder;
    const AutomationObject object(&recorder);
    std::vector<VARTYPE> types;
    recorder.onCall = [&](const DISPPARAMS& call) {
        for (UINT i = call.cArgs; i > 0; --i) types.push_back(call.rgvarg[i - 1].vt);
    };
    object.CallMethod(L"SetTimeouts", 1, 1.0, 1.0F, true);
    object.CallMethod(L"SetTimeouts", std::uint8_t{}, std::int16_t{}, DateTimeValue{},
                      std::nullopt);
    EXPECT_FALSE(object.CallMethod(L"SetTimeouts", 1, 2, 3, 4, 5));
    EXPECT_THAT(types, testing::ElementsAre(VT_I4, VT_R8, VT_R4, VT_BOOL, VT_UI1, VT_I2, VT_DATE,
                                            VT_ERROR));

    EXPECT_EQ(object.CallTextMethod(L"Send", "涨停"_t), "涨停"_t);
    EXPECT_EQ(object.CallNumberMethod(L"Send", "12"_t), 12);
    EXPECT_EQ(object.CallNumberMethod(L"Send", "涨停"_t), 0);
    EXPECT_TRUE(object.CallBoolMethod(L"Send", 3));
    VariantValue body;
    body.AssignBytes(ByteSet{1, 0, 2});
    EXPECT_EQ(object.CallVariantMethod(L"Send", body).Bytes(), (ByteSet{1, 0, 2}));
    EXPECT_TRUE(object.CallVariantMethod(L"Send", 1).Bytes().empty());
}

TEST(AutomationObjectTest, KeepsTheObjectAliveWhenItsHolderGoesDuringACall) {
    CallRecorder recorder;
    auto holder = std::make_unique<AutomationObject>(&recorder);
    holder->CopyFrom(*holder);
    EXPECT_EQ(recorder.references, 1U);
    recorder.onCall = [&](const DISPPARAMS&) {
        holder.reset();
        EXPECT_EQ(recorder.references, 1U);
    };
    EXPECT_TRUE(holder->CallMethod(L"Send"));
    EXPECT_EQ(recorder.references, 0U);
}

TEST(AutomationObjectTest, APictureOwnsItsBitmap) {
    AutomationObject picture;
    ASSERT_TRUE(picture.CreatePicture(EncodePng({1, 2, {0x80112233, 0xFF445566}})));
    const auto handle =
        static_cast<HBITMAP>(LongToHandle(ToInt(picture.ReadNumberProperty(L"Handle"))));
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(handle, sizeof bitmap, &bitmap), 0);
    EXPECT_THAT(std::span(static_cast<const std::uint32_t*>(bitmap.bmBits), 2),
                testing::ElementsAre(0xFF445566, 0x80112233));

    EXPECT_FALSE(picture.CreatePicture(ByteSet{1, 2, 3}));
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.ReadNumberProperty(L"Handle"), 0);
    EXPECT_EQ(GetObjectW(handle, sizeof bitmap, &bitmap), 0);
    EXPECT_TRUE(picture.CreatePicture({}));
}

}  // namespace
}  // namespace limitup
