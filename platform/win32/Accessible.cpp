#include "platform/win32/Win32.h"

#include <initguid.h>
#include <oleacc.h>

namespace platform::win32 {

namespace {

// The system's annotation service (Dynamic Annotation), made once; null where there is none.
IAccPropServices* Annotations()
{
    static IAccPropServices* service = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&made))))
            return static_cast<IAccPropServices*>(nullptr);
        return made;
    }();
    return service;
}

} // namespace

void Describe(Window& window, const String& description)
{
    if (IAccPropServices* service = Annotations())
        service->SetHwndPropStr(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                Wide(description).c_str());
}

void SetAccessibleName(Window& window, const String& name)
{
    if (IAccPropServices* service = Annotations())
        service->SetHwndPropStr(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                Wide(name).c_str());
}

void SetRole(Window& window, long role)
{
    IAccPropServices* service = Annotations();
    if (service == nullptr)
        return;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = role;
    service->SetHwndProp(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
}

} // namespace platform::win32
