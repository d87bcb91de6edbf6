#pragma once

#include <initializer_list>
#include <optional>

#include "runtime/byte_set.h"
#include "runtime/system_handles.h"
#include "runtime/text_value.h"
#include "runtime/variant_value.h"

namespace limitup {

/// One reference to a COM object that is called by name, or nothing. COM must be initialised.
///
///     request.CallMethod(L"Open", "GET"_t, url, false);
///
/// An argument is anything a `VariantValue` is made from; `std::nullopt` leaves one out. A call
/// that fails, for whatever reason, answers false, 0 or an empty value. A call may dispatch
/// messages, and their handlers may clear or destroy this holder: the call still ends safely.
class AutomationObject {
public:
    AutomationObject() = default;
    /// Takes a reference of its own to an existing object.
    explicit AutomationObject(IUnknown* object);
    AutomationObject(const AutomationObject& other) { CopyFrom(other); }
    AutomationObject& operator=(const AutomationObject& other) {
        CopyFrom(other);
        return *this;
    }

    /// Makes an object from a ProgID or a CLSID in braces. On failure the old object stays.
    bool Create(const wchar_t* className);
    /// Makes an OLE picture, which owns the bitmap that its "Handle" property names. Bytes that
    /// `PictureDecoder` refuses give an empty picture (handle 0) and false; so do no bytes, but
    /// that is no failure.
    bool CreatePicture(ByteView bytes);
    /// Holds the source's object too.
    void CopyFrom(const AutomationObject& source);
    void Clear() { object_.Reset(); }
    bool IsEmpty() const { return !object_; }

    /// Drops the method's result and tells whether the call succeeded.
    bool CallMethod(const wchar_t* name, const auto&... arguments) const {
        return Invoke(name, INVOKE_FUNC, {VariantValue(arguments)...}).has_value();
    }
    VariantValue CallVariantMethod(const wchar_t* name, const auto&... arguments) const {
        return Invoke(name, INVOKE_FUNC, {VariantValue(arguments)...}).value_or(VariantValue{});
    }
    TextValue CallTextMethod(const wchar_t* name, const auto&... arguments) const {
        return CallVariantMethod(name, arguments...).AsText();
    }
    double CallNumberMethod(const wchar_t* name, const auto&... arguments) const {
        return CallVariantMethod(name, arguments...).AsNumber();
    }
    bool CallBoolMethod(const wchar_t* name, const auto&... arguments) const {
        return CallVariantMethod(name, arguments...).AsBool();
    }

    /// Whether `CallPresetBoolMethod` can call the method: the object takes calls through its table
    /// as well as by name, and lives in this apartment.
    bool HasTableFor(const wchar_t* name, int argumentCount) const;
    /// Calls a method that answers through an [out, retval] VARIANT_BOOL through the object's own
    /// table, with the answer set to `preset` beforehand: an object that succeeds without writing
    /// it leaves it so. Nothing when the call fails or cannot be made.
    std::optional<bool> CallPresetBoolMethod(const wchar_t* name, bool preset,
                                             const auto&... arguments) const {
        return InvokeThroughTable(name, preset, {VariantValue(arguments)...});
    }

    VariantValue ReadProperty(const wchar_t* name) const;
    TextValue ReadTextProperty(const wchar_t* name) const { return ReadProperty(name).AsText(); }
    double ReadNumberProperty(const wchar_t* name) const { return ReadProperty(name).AsNumber(); }
    /// The last of `values` is written; those before it index the property.
    bool WriteProperty(const wchar_t* name, const auto&... values) const {
        static_assert(sizeof...(values) > 0);
        return Invoke(name, INVOKE_PROPERTYPUT, {VariantValue(values)...}).has_value();
    }

private:
    std::optional<bool> InvokeThroughTable(const wchar_t* name, bool preset,
                                           std::initializer_list<VariantValue> arguments) const;
    std::optional<VariantValue> Invoke(const wchar_t* name, INVOKEKIND kind,
                                       std::initializer_list<VariantValue> arguments) const;

    OwnedInterface<IUnknown> object_;
};

/// Keeps COM initialised on this thread for a scope. Scopes may nest.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }

private:
    bool initialised_;
};

}  // namespace limitup
