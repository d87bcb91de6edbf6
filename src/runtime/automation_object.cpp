#include "runtime/automation_object.h"

#include <olectl.h>

#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "runtime/picture_decoder.h"

namespace limitup {
namespace {

constexpr DWORD kLocalServers = CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_INPROC_SERVER;

OwnedInterface<ITypeInfo> TypeOf(IDispatch& object) {
    OwnedInterface<ITypeInfo> type;
    object.GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Out());
    return type;
}

/// The interface behind a dual one's names, whose functions are those of its table.
OwnedInterface<ITypeInfo> TableTypeOf(IDispatch& object) {
    const OwnedInterface<ITypeInfo> type = TypeOf(object);
    HREFTYPE reference = 0;
    OwnedInterface<ITypeInfo> table;
    if (type && SUCCEEDED(type->GetRefTypeOfImplType(-1, &reference))) {
        type->GetRefTypeInfo(reference, table.Out());
    }
    return table;
}

/// What an object's type information says about one name.
class Binding {
public:
    Binding(IDispatch& object, std::wstring name, INVOKEKIND kind)
        : Binding(TypeOf(object), std::move(name), kind) {}
    Binding(const OwnedInterface<ITypeInfo>& type, std::wstring name, INVOKEKIND kind) {
        OwnedInterface<ITypeComp> names;
        if (type) type->GetTypeComp(names.Out());
        if (!names) return;

        const ULONG hash = LHashValOfName(LOCALE_USER_DEFAULT, name.c_str());
        const HRESULT result = names->Bind(name.data(), hash, static_cast<WORD>(kind), owner_.Out(),
                                           &found_, &description_);
        if (FAILED(result)) found_ = DESCKIND_NONE;
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    ~Binding() {
        switch (found_) {
            case DESCKIND_FUNCDESC:
                owner_->ReleaseFuncDesc(description_.lpfuncdesc);
                break;
            case DESCKIND_VARDESC:
            case DESCKIND_IMPLICITAPPOBJ:
                owner_->ReleaseVarDesc(description_.lpvardesc);
                break;
            case DESCKIND_TYPECOMP:
                description_.lptcomp->Release();
                break;
            default:
                break;
        }
    }

    /// The member to invoke, unless there is none or it cannot take so many arguments.
    std::optional<DISPID> MemberTaking(int argumentCount) const {
        if (found_ == DESCKIND_VARDESC) return description_.lpvardesc->memid;
        if (found_ != DESCKIND_FUNCDESC) return std::nullopt;
        const FUNCDESC& function = *description_.lpfuncdesc;
        const bool takesAnyNumber = function.cParamsOpt == -1;
        if (!takesAnyNumber && argumentCount > function.cParams) return std::nullopt;
        return function.memid;
    }

    /// Where the method sits in the table of the interface that `Interface` names, unless it is
    /// no method of a table or its parameters are not those arguments and an [out, retval] one.
    std::optional<short> TableOffsetTaking(int argumentCount) const {
        if (found_ != DESCKIND_FUNCDESC) return std::nullopt;
        const FUNCDESC& function = *description_.lpfuncdesc;
        if (function.funckind != FUNC_PUREVIRTUAL || function.cParams != argumentCount + 1) {
            return std::nullopt;
        }
        const ELEMDESC& answer = function.lprgelemdescParam[argumentCount];
        if (!(answer.paramdesc.wParamFlags & PARAMFLAG_FRETVAL)) return std::nullopt;
        return function.oVft;
    }

    /// The interface that holds the member.
    std::optional<IID> Interface() const {
        TYPEATTR* attributes = nullptr;
        if (!owner_ || FAILED(owner_->GetTypeAttr(&attributes))) return std::nullopt;
        const IID id = attributes->guid;
        owner_->ReleaseTypeAttr(attributes);
        return id;
    }

private:
    OwnedInterface<ITypeInfo> owner_;
    DESCKIND found_ = DESCKIND_NONE;
    BINDPTR description_{};
};

std::optional<CLSID> ClassIdOf(const wchar_t* name) {
    CLSID id;
    const HRESULT result = *name == L'{' ? CLSIDFromString(name, &id) : CLSIDFromProgID(name, &id);
    return SUCCEEDED(result) ? std::optional(id) : std::nullopt;
}

OwnedInterface<IUnknown> CreateInstance(const CLSID& id) {
    OwnedInterface<IUnknown> object;
    // A system without distributed COM refuses the very mention of remote servers.
    if (CoCreateInstance(id, nullptr, CLSCTX_ALL, IID_IUnknown, object.Out()) == E_INVALIDARG) {
        CoCreateInstance(id, nullptr, kLocalServers, IID_IUnknown, object.Out());
    }
    return object;
}

OwnedInterface<IUnknown> PictureOwning(OwnedGdiBitmap bitmap) {
    PICTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.picType = bitmap ? PICTYPE_BITMAP : PICTYPE_NONE;
    description.bmp.hbitmap = bitmap.Get();

    OwnedInterface<IUnknown> picture;
    OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.Out());
    if (picture) bitmap.Disown();
    return picture;
}

OwnedInterface<IUnknown> NewReference(IUnknown* object) {
    if (object) object->AddRef();
    return OwnedInterface<IUnknown>(object);
}

}  // namespace

AutomationObject::AutomationObject(IUnknown* object) : object_(NewReference(object)) {}

bool AutomationObject::Create(const wchar_t* className) {
    const std::optional<CLSID> id = ClassIdOf(className);
    if (!id) return false;
    OwnedInterface<IUnknown> object = CreateInstance(*id);
    if (!object || FAILED(OleRun(object.Get()))) return false;
    object_ = std::move(object);
    return true;
}

bool AutomationObject::CreatePicture(ByteView bytes) {
    OwnedGdiBitmap bitmap = PictureDecoder::DecodeToBitmap(bytes);
    const bool understood = bitmap || bytes.empty();
    object_ = PictureOwning(std::move(bitmap));
    return understood && object_;
}

void AutomationObject::CopyFrom(const AutomationObject& source) {
    object_ = NewReference(source.object_.Get());
}

VariantValue AutomationObject::ReadProperty(const wchar_t* name) const {
    return Invoke(name, INVOKE_PROPERTYGET, {}).value_or(VariantValue{});
}

namespace {

/// The object's table for the method, if it is reached here: not a proxy, whose stub would not
/// pass on what the answer starts out as.
std::optional<std::pair<OwnedInterface<IUnknown>, short>> TableFor(IUnknown* unknown,
                                                                   const wchar_t* name,
                                                                   int argumentCount) {
    OwnedInterface<IDispatch> object;
    if (unknown) unknown->QueryInterface(IID_IDispatch, object.Out());
    OwnedInterface<IClientSecurity> proxy;
    if (object) object->QueryInterface(IID_IClientSecurity, proxy.Out());
    if (!object || proxy) return std::nullopt;
    const Binding binding(TableTypeOf(*object.Get()), name, INVOKE_FUNC);
    const std::optional<short> offset = binding.TableOffsetTaking(argumentCount);
    const std::optional<IID> id = binding.Interface();
    // An object that only passes calls on by name has another table.
    OwnedInterface<IUnknown> table;
    if (offset && id) unknown->QueryInterface(*id, table.Out());
    if (!table) return std::nullopt;
    return std::pair(std::move(table), *offset);
}

}  // namespace

bool AutomationObject::HasTableFor(const wchar_t* name, int argumentCount) const {
    return TableFor(object_.Get(), name, argumentCount).has_value();
}

std::optional<bool> AutomationObject::InvokeThroughTable(
    const wchar_t* name, bool preset, std::initializer_list<VariantValue> arguments) const {
    auto found = TableFor(object_.Get(), name, static_cast<int>(arguments.size()));
    if (!found) return std::nullopt;
    const auto& [table, offset] = *found;

    VARIANT_BOOL answer = preset ? VARIANT_TRUE : VARIANT_FALSE;
    std::vector<VARIANT> values;
    for (const VariantValue& argument : arguments) values.push_back(argument.Get());
    VARIANT answerPointer{};
    answerPointer.vt = VT_BYREF | VT_BOOL;
    answerPointer.pboolVal = &answer;
    values.push_back(answerPointer);
    std::vector<VARTYPE> types(arguments.size(), VT_VARIANT);
    types.push_back(answerPointer.vt);
    std::vector<VARIANT*> pointers;
    for (VARIANT& value : values) pointers.push_back(&value);

    VARIANT outcome{};
    const HRESULT called =
        DispCallFunc(table.Get(), offset, CC_STDCALL, VT_ERROR, static_cast<UINT>(values.size()),
                     types.data(), pointers.data(), &outcome);
    if (FAILED(called) || FAILED(outcome.scode)) return std::nullopt;
    return answer != VARIANT_FALSE;
}

std::optional<VariantValue> AutomationObject::Invoke(
    const wchar_t* name, INVOKEKIND kind, std::initializer_list<VariantValue> arguments) const {
    // From here on only this reference is used: the holder may be gone before the call returns.
    OwnedInterface<IDispatch> object;
    if (object_) object_->QueryInterface(IID_IDispatch, object.Out());
    if (!object) return std::nullopt;

    const std::optional<DISPID> member =
        Binding(*object.Get(), name, kind).MemberTaking(static_cast<int>(arguments.size()));
    if (!member) return std::nullopt;

    std::vector<VARIANT> lastFirst;
    for (const VariantValue& argument : std::views::reverse(arguments)) {
        lastFirst.push_back(argument.Get());
    }
    const bool writes = kind == INVOKE_PROPERTYPUT;
    DISPID writtenValue = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{.rgvarg = lastFirst.data(),
                          .rgdispidNamedArgs = writes ? &writtenValue : nullptr,
                          .cArgs = static_cast<UINT>(lastFirst.size()),
                          .cNamedArgs = writes ? 1U : 0U};

    VariantValue result;
    UINT badArgument = 0;
    if (FAILED(object->Invoke(*member, IID_NULL, LOCALE_USER_DEFAULT, static_cast<WORD>(kind),
                              &parameters, writes ? nullptr : result.Out(), nullptr,
                              &badArgument))) {
        return std::nullopt;
    }
    return result;
}

}  // namespace limitup
