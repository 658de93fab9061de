#pragma once
// What a window shows, read back pixel by pixel: the window is painted at
// once, then its client area is copied into a 32-bit bitmap.
#include <windows.h>

#include <string>
#include <vector>

class CPixels {
public:
    // Paints the window now (with erasing) and reads its client area.
    static CPixels Capture(HWND hWnd);
    // The whole window, frame and caption included.
    static CPixels CaptureScreen(HWND hWnd);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    COLORREF At(int x, int y) const;  // CLR_INVALID outside
    bool IsDark(int x, int y) const;  // every channel below 96
    int Count(COLORREF crColor, const RECT& rc) const;
    int CountDark(const RECT& rc) const;
    // Smallest rectangle around the dark pixels of rc (empty when none).
    RECT DarkBounds(const RECT& rc) const;
    bool SaveBmp(const std::string& path) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<COLORREF> m_pixels;
};
