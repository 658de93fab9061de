/*
 * Reads back a window's pixels into a row-major vector of COLORREF values. Capture and
 * CaptureScreen first repaint the window synchronously, then size the buffer from the client or
 * window rectangle and copy the device context through ReadDC. Every query goes through At, which
 * bounds-checks and returns CLR_INVALID outside the image, so Count, CountDark and DarkBounds
 * accept rectangles that reach past the edges. SaveBmp writes the same pixels out as a bottom-up
 * 24-bit BMP.
 */
#include "tests/regression/ChartPixels.h"

#include <algorithm>
#include <cstdio>

namespace {

// Copies the w by h block at (x, y) of hSource into out, top row first. On return out always holds
// w*h entries, or none when either size is not positive.
void ReadDC(HDC hSource, int x, int y, int w, int h, std::vector<COLORREF>& out)
{
    // Negative sizes clamp to zero before the multiply, so the size_t product cannot wrap into a
    // huge allocation.
    out.assign(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0), CLR_INVALID);
    if (w <= 0 || h <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height puts row 0 at the top, so pixel i lies at (i % w, i / w) and no flipping
    // is needed.
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    // With 32 bits each pixel is one DWORD and rows carry no padding, which the flat read loop
    // below relies on.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hDib = ::CreateDIBSection(hSource, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hMem = ::CreateCompatibleDC(hSource);
    HGDIOBJ hOld = ::SelectObject(hMem, hDib);
    ::BitBlt(hMem, 0, 0, w, h, hSource, x, y, SRCCOPY);
    ::GdiFlush();
    // This read comes after GdiFlush, so the batched BitBlt has reached the section's memory
    // before it is read.
    const DWORD* pPixel = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < out.size(); ++i) {
        const DWORD p = pPixel[i];
        // DIB pixels are 0x00RRGGBB with blue in the low byte, while COLORREF keeps red low, so
        // the shifts reorder them. For example 0x00FF8000 becomes RGB(255, 128, 0).
        out[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hDib);
}
}  // namespace

CPixels CPixels::Capture(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CPixels pixels;
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    // A client rectangle always starts at 0,0, so its right and bottom are the width and height.
    pixels.m_nWidth = rc.right;
    pixels.m_nHeight = rc.bottom;
    HDC hDC = ::GetDC(hWnd);
    ReadDC(hDC, 0, 0, rc.right, rc.bottom, pixels.m_pixels);
    ::ReleaseDC(hWnd, hDC);
    return pixels;
}

CPixels CPixels::CaptureScreen(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    CPixels pixels;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    // The window rectangle is in screen coordinates, so its size is a difference. The window DC's
    // origin is the window's own top-left corner, which is why reading starts at 0,0.
    pixels.m_nWidth = rc.right - rc.left;
    pixels.m_nHeight = rc.bottom - rc.top;
    HDC hDC = ::GetWindowDC(hWnd);
    ReadDC(hDC, 0, 0, pixels.m_nWidth, pixels.m_nHeight, pixels.m_pixels);
    ::ReleaseDC(hWnd, hDC);
    return pixels;
}

COLORREF CPixels::At(int x, int y) const
{
    // Pixels outside the image give CLR_INVALID. IsDark rejects that value, and Count matches it
    // only when asked for CLR_INVALID itself.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    // Row-major index: in a 10-wide image, pixel (3, 2) is entry 23.
    return m_pixels[static_cast<size_t>(y) * m_nWidth + x];
}

bool CPixels::IsDark(int x, int y) const
{
    const COLORREF c = At(x, y);
    // All three channels must be under 96, so RGB(90, 90, 90) is dark but RGB(90, 100, 90) is not.
    return c != CLR_INVALID && GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
}

int CPixels::Count(COLORREF crColor, const RECT& rc) const
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += At(x, y) == crColor;
    return n;
}

int CPixels::CountDark(const RECT& rc) const
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += IsDark(x, y);
    return n;
}

RECT CPixels::DarkBounds(const RECT& rc) const
{
    // The bounds start inverted (left at rc.right, right at rc.left), so the first dark pixel sets
    // every edge. Right and bottom are kept exclusive.
    RECT bounds = {rc.right, rc.bottom, rc.left, rc.top};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (IsDark(x, y)) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    // When no pixel is dark, or rc is empty, right never passes left, and the result becomes the
    // all-zero rectangle.
    if (bounds.right <= bounds.left)
        bounds = RECT{0, 0, 0, 0};
    return bounds;
}

bool CPixels::SaveBmp(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    // Each row is padded to a multiple of 4 bytes. A width of 5 gives 15 bytes plus 1 of padding,
    // 16 in all.
    const int nRow = m_nWidth * 3 + (4 - m_nWidth * 3 % 4) % 4;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    // The standard BMP file signature.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + nRow * m_nHeight;
    info.biSize = sizeof info;
    info.biWidth = m_nWidth;
    // A positive height means bottom-up storage, which is why the loop below writes the last row
    // first.
    info.biHeight = m_nHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::vector<unsigned char> row(nRow, 0);
    for (int y = m_nHeight - 1; y >= 0; --y) {
        for (int x = 0; x < m_nWidth; ++x) {
            const COLORREF c = At(x, y);
            // 24-bit BMP pixels are stored in blue, green, red order.
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    // The result is whether the file closed without error.
    return std::fclose(f) == 0;
}
