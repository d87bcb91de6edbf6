#include "runtime/variant_value.h"

#include <string>
#include <utility>

#include "runtime/fatal_error.h"

namespace limitup {
namespace {

constexpr VARTYPE kByteArrayType = VT_ARRAY | VT_UI1;

}  // namespace

VariantValue::VariantValue(const TextValue& text) {
    const std::wstring units = TextToUtf16(text);
    variant_.vt = VT_BSTR;
    variant_.bstrVal = SysAllocString(units.c_str());
    if (!variant_.bstrVal) ReportFailedAllocation(units.size() * sizeof(wchar_t));
}

VariantValue::VariantValue(std::uint8_t number) {
    variant_.vt = VT_UI1;
    variant_.bVal = number;
}

VariantValue::VariantValue(std::int16_t number) {
    variant_.vt = VT_I2;
    variant_.iVal = number;
}

VariantValue::VariantValue(int number) {
    variant_.vt = VT_I4;
    variant_.lVal = number;
}

VariantValue::VariantValue(float number) {
    variant_.vt = VT_R4;
    variant_.fltVal = number;
}

VariantValue::VariantValue(double number) {
    variant_.vt = VT_R8;
    variant_.dblVal = number;
}

VariantValue::VariantValue(bool truth) {
    variant_.vt = VT_BOOL;
    variant_.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
}

VariantValue::VariantValue(DateTimeValue time) {
    variant_.vt = VT_DATE;
    variant_.date = time.days;
}

VariantValue::VariantValue(std::nullopt_t) {
    variant_.vt = VT_ERROR;
    variant_.scode = DISP_E_PARAMNOTFOUND;
}

VariantValue::VariantValue(const VariantValue& other) {
    if (FAILED(VariantCopy(&variant_, other.AsSource()))) variant_ = {};
}

VariantValue::VariantValue(VariantValue&& other) noexcept
    : variant_(std::exchange(other.variant_, {})) {}

VariantValue& VariantValue::operator=(VariantValue other) noexcept {
    std::swap(variant_, other.variant_);
    return *this;
}

void VariantValue::Clear() {
    VariantClear(&variant_);
    variant_ = {};
}

void VariantValue::AssignBytes(ByteView bytes) {
    SAFEARRAY* const array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) ReportFailedAllocation(bytes.size());
    CopyToMemory(array->pvData, bytes);
    Clear();
    variant_.vt = kByteArrayType;
    variant_.parray = array;
}

ByteSet VariantValue::Bytes() const {
    const std::size_t count = ByteCount();
    return count ? BytesAt(variant_.parray->pvData, static_cast<int>(count)) : ByteSet();
}

std::size_t VariantValue::ByteCount() const {
    const SAFEARRAY* const array = variant_.vt == kByteArrayType ? variant_.parray : nullptr;
    return array && array->cDims == 1 ? array->rgsabound[0].cElements : 0;
}

TextValue VariantValue::AsText() const {
    const VariantValue text = ConvertedTo(VT_BSTR);
    if (text.IsEmpty()) return {};
    return Utf16ToText({text.variant_.bstrVal, SysStringLen(text.variant_.bstrVal)});
}

double VariantValue::AsNumber() const {
    const VariantValue number = ConvertedTo(VT_R8);
    return number.IsEmpty() ? 0 : number.variant_.dblVal;
}

bool VariantValue::AsBool() const {
    const VariantValue truth = ConvertedTo(VT_BOOL);
    return !truth.IsEmpty() && truth.variant_.boolVal != VARIANT_FALSE;
}

VARIANT* VariantValue::Out() {
    Clear();
    return &variant_;
}

VariantValue VariantValue::ConvertedTo(VARTYPE type) const {
    VariantValue converted;
    if (FAILED(VariantChangeType(converted.Out(), AsSource(), 0, type))) return {};
    return converted;
}

}  // namespace limitup
