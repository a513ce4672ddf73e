/*
 * Gives windows a name, description and role for assistive technology through MSAA's annotation
 * service. Each of the public functions fetches the one shared service object and does nothing
 * where there is none. A description is either a text fixed at the time of the call or a callback
 * held by a small COM server, run when somebody asks. Annotations are keyed by window handle, so
 * the window must exist before it is annotated.
 */
#include "platform/win32/Win32.h"

#include <initguid.h>
#include <oleacc.h>

#include <utility>

#include "platform/Events.h"

namespace platform::win32 {

namespace {

// The system's annotation service (Dynamic Annotation), made once; null where there is none.
IAccPropServices* Annotations()
{
    // The outcome of the first call stays, failure included: COM must be started on the thread by
    // then, or later calls get null too.
    static IAccPropServices* service = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&made))))
            return static_cast<IAccPropServices*>(nullptr);
        return made;
    }();
    return service;
}

// Answers the annotation service's questions for a window's description by making it then. Like
// every COM object it deletes itself in Release, never through its interface's destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DescriptionServer final : public IAccPropServer {
public:
    explicit DescriptionServer(std::function<String()> describe) : describe_(std::move(describe)) {}

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        if (id != IID_IUnknown && id != IID_IAccPropServer) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IAccPropServer*>(this);
        // The pointer handed out is a reference of its own, which the receiver gives back with
        // Release.
        AddRef();
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return ++references_; }
    ULONG WINAPI Release() override
    {
        // The count is held in a local, since no member may be read after the deletion.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT WINAPI GetPropValue(const BYTE* /*id*/, DWORD /*idLength*/, MSAAPROPID property, VARIANT* value,
                                WINBOOL* has) override
    {
        // Both results are set to "no value" first, so the early return below leaves them valid.
        VariantInit(value);
        *has = FALSE;
        String description;
        // The callback runs for the description alone; where Guarded returns false, the answer is
        // "no value" too.
        if (property != PROPID_ACC_DESCRIPTION || !Guarded([&] { description = describe_(); }))
            return S_OK;
        value->vt = VT_BSTR;
        // The caller owns the string and frees it.
        value->bstrVal = SysAllocString(Wide(description).c_str());
        *has = value->bstrVal != nullptr ? TRUE : FALSE;
        return S_OK;
    }

private:
    std::function<String()> describe_;
    ULONG references_ = 1;
};
#pragma GCC diagnostic pop

} // namespace

void Describe(Window& window, const String& description)
{
    if (IAccPropServices* service = Annotations())
        service->SetHwndPropStr(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                Wide(description).c_str());
}

// The callback runs later, so what it captures must live as long as the server may be asked.
void DescribeOnRequest(Window& window, std::function<String()> describe)
{
    IAccPropServices* service = Annotations();
    if (service == nullptr)
        return;
    // The count starts at 1 for this function; the service adds its own, and the Release below
    // leaves the service's alone to keep the object alive.
    auto* server = new DescriptionServer(std::move(describe));
    service->SetHwndPropServer(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_DESCRIPTION, 1,
                               server, ANNO_THIS);
    server->Release(); // the service keeps its own reference while it needs one
}

void ForgetDescription(Window& window)
{
    if (IAccPropServices* service = Annotations())
        service->ClearHwndProps(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_DESCRIPTION,
                                1);
}

// Leaves the window's text as it is, which matters for an entry, whose text is its content.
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
    // MSAA takes a role as a 32-bit integer variant.
    value.vt = VT_I4;
    value.lVal = role;
    service->SetHwndProp(window.Handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
}

} // namespace platform::win32
