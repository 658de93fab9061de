#pragma once
// CGdiObject: a GDI handle that the object owns and deletes, or a borrowed
// one (FromHandle) that it leaves alone. The typed classes (CFont, CPen,
// CBrush, CBitmap) add the create functions.
#include <windows.h>

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    BOOL Attach(HGDIOBJ hObject);  // takes ownership
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // The object that owns the handle, or a borrowed wrapper of the right
    // type kept by the framework; NULL for NULL.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

private:
    bool m_bBorrowed = false;
};
