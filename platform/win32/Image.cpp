#include "platform/win32/Win32.h"

#include <cstdint>
#include <vector>

#include <oleacc.h>

#include "platform/Backend.h"
#include "platform/Rules.h"

namespace platform {

namespace {

constexpr UINT kSurfaceChanged = WM_APP + 1;

class ImageWindow final : public win32::Window {
public:
    using Window::Window;
    ~ImageWindow() override
    {
        if (DescribedOnRequest)
            win32::ForgetDescription(*this);
    }
    Surface* Drawn = nullptr;            // the surface shown, when there is no picture
    std::vector<std::uint32_t> Picture;  // a fixed picture, 0xFFRRGGBB row after row from the top
    int PictureWidth = 0;
    int PictureHeight = 0;
    bool RoleSet = false;
    bool DescribedOnRequest = false;
};

ImageWindow* ImageWindowOf(const TImage* image)
{
    return dynamic_cast<ImageWindow*>(image->GetNative());
}

// What is shown: the pixels, their width and height; null pixels for nothing.
struct Shown {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

Shown ShownOf(const ImageWindow& window)
{
    if (!window.Picture.empty())
        return {window.Picture.data(), window.PictureWidth, window.PictureHeight};
    if (window.Drawn != nullptr)
        return {window.Drawn->Bits(), window.Drawn->Width(), window.Drawn->Height()};
    return {};
}

// Where the picture lies in the control's client area, in device pixels (PicturePlace), each
// picture pixel a square of `scale` device pixels (PictureScale at the DPI's ratio to 96).
struct Placement {
    int x = 0;
    int y = 0;
    int scale = 1;
};

Placement Place(const TImage& image, const RECT& client, const Shown& shown, UINT dpi)
{
    const int scale = PictureScale(static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI);
    const Rect place = PicturePlace({0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)},
                                    shown.width, shown.height, scale, image.Alignment());
    return {place.left, place.top, scale};
}

// The description of `width` x `height` pixels of 32 bits, rows from the top.
BITMAPINFO PixelsInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void Paint(TImage& image, ImageWindow& window, HDC dc)
{
    RECT client;
    GetClientRect(window.Handle, &client);
    const Shown shown = ShownOf(window);
    // The parent's colour where the picture does not reach (drawn under it, the picture on top:
    // GDI draws in this order without a flicker the eye sees at these sizes).
    HBRUSH background = CreateSolidBrush(win32::ParentColour(image));
    if (shown.pixels == nullptr) {
        FillRect(dc, &client, background);
        DeleteObject(background);
        return;
    }
    const Placement place = Place(image, client, shown, win32::DpiOf(window.Handle));
    const RECT picture{place.x, place.y, place.x + shown.width * place.scale, place.y + shown.height * place.scale};
    HRGN outside = CreateRectRgnIndirect(&client);
    HRGN inside = CreateRectRgnIndirect(&picture);
    CombineRgn(outside, outside, inside, RGN_DIFF);
    FillRgn(dc, outside, background);
    DeleteObject(inside);
    DeleteObject(outside);
    DeleteObject(background);
    const BITMAPINFO info = PixelsInfo(shown.width, shown.height);
    StretchDIBits(dc, place.x, place.y, shown.width * place.scale, shown.height * place.scale, 0, 0, shown.width,
                  shown.height, shown.pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK ImageProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* image = dynamic_cast<TImage*>(win32::ControlOf(handle));
    if (image == nullptr)
        return DefWindowProcW(handle, message, wParam, lParam);
    ImageWindow& window = *ImageWindowOf(image);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        if (!window.RoleSet) {
            // By the first paint the layout has set the role and bound the description.
            window.RoleSet = true;
            win32::SetRole(window, image->AccessibleRole == TAccessibleRole::Chart ? ROLE_SYSTEM_CHART
                                                                                   : ROLE_SYSTEM_GRAPHIC);
            // A picture that describes itself: the description is made when a reader asks for
            // it, so it follows what is shown without any work as the picture changes.
            if (image->Describe) {
                window.DescribedOnRequest = true;
                win32::DescribeOnRequest(window, [image] { return image->Description(); });
            }
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle, &paint);
        Paint(*image, window, dc);
        EndPaint(handle, &paint);
        return 0;
    }
    case kSurfaceChanged: {
        // Repaints the part that changed, once the handler that drew has returned.
        if (window.Drawn == nullptr)
            return 0;
        const Rect changed = window.Drawn->TakeChanged();
        if (changed.Empty())
            return 0;
        RECT client;
        GetClientRect(handle, &client);
        const Placement place = Place(*image, client, ShownOf(window), win32::DpiOf(handle));
        const RECT part{place.x + changed.left * place.scale, place.y + changed.top * place.scale,
                        place.x + changed.right * place.scale, place.y + changed.bottom * place.scale};
        InvalidateRect(handle, &part, FALSE);
        return 0;
    }
    case WM_CONTEXTMENU: {
        const std::vector<TMenuItem>& items = image->PopupMenu();
        if (items.empty())
            break;
        HMENU menu = CreatePopupMenu();
        for (std::size_t i = 0; i < items.size(); ++i)
            AppendMenuW(menu, MF_STRING, i + 1, win32::Wide(items[i].Caption).c_str());
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (at.x == -1 && at.y == -1) { // from the keyboard: at the control's top left corner
            at = {0, 0};
            ClientToScreen(handle, &at);
        }
        const auto chosen = static_cast<std::size_t>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, handle, nullptr));
        DestroyMenu(menu);
        if (chosen >= 1 && chosen <= items.size() && items[chosen - 1].OnClick) {
            const TNotifyEvent run = items[chosen - 1].OnClick;
            Guarded([&] { run(image); });
        }
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        break;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

// A picture from the program's resources (a BITMAP resource), as 0xFFRRGGBB pixels.
bool LoadPicture(const std::wstring& name, std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    auto* bitmap = static_cast<HBITMAP>(
        LoadImageW(win32::Instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr)
        return false;
    BITMAP facts{};
    GetObjectW(bitmap, sizeof(facts), &facts);
    width = facts.bmWidth;
    height = facts.bmHeight;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    BITMAPINFO info = PixelsInfo(width, height);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    for (std::uint32_t& pixel : pixels)
        pixel |= 0xFF000000U;
    return rows == height;
}

} // namespace

void win32::RegisterImageClass()
{
    RegisterWindowClass(kImageClass, ImageProc);
}

TImage::TImage(TControl* parent) : TControl(parent)
{
    auto* window = new ImageWindow(*this);
    SetNative(window);
    win32::CreateChild(*window, parent, win32::kImageClass, L"", 0);
}

void backend::AttachSurface(TImage& image, Surface& surface)
{
    ImageWindow& window = *ImageWindowOf(&image);
    window.Drawn = &surface;
    HWND handle = window.Handle;
    surface.SetChangeListener([handle] { PostMessageW(handle, kSurfaceChanged, 0, 0); });
    InvalidateRect(handle, nullptr, FALSE);
}

// The resource's name in capitals, as resource compilers store names.
void TImage::SetPictureResource(const String& name)
{
    ImageWindow& window = *ImageWindowOf(this);
    std::wstring resource = win32::Wide(name);
    CharUpperW(resource.data());
    if (!LoadPicture(resource, window.Picture, window.PictureWidth, window.PictureHeight))
        window.Picture.clear();
    InvalidateRect(window.Handle, nullptr, FALSE);
}

void TImage::SetPopupMenu(std::vector<TMenuItem> items)
{
    popupMenu_ = std::move(items);
}

void TImage::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    InvalidateRect(win32::HandleOf(this), nullptr, FALSE);
}

} // namespace platform
