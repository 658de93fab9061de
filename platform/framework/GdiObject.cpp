/*
 * Keeps two per-thread maps: owners of attached handles, and wrappers that FromHandle makes for
 * handles that no object here owns. DeleteObject detaches first, then deletes through GDI only
 * handles it owned, so a borrowed handle is left alone. FromHandle prefers the owner; otherwise it
 * reuses or rebuilds the borrowed wrapper by the handle's current type.
 */
#include "platform/framework/GdiObject.h"

#include <memory>
#include <unordered_map>

#include "platform/framework/Bitmap.h"
#include "platform/framework/Brush.h"
#include "platform/framework/Font.h"
#include "platform/framework/Pen.h"

namespace {

thread_local std::unordered_map<HGDIOBJ, CGdiObject*> t_owners;
struct Borrowed {
    DWORD type;  // a handle value may come back as another kind of object
    std::unique_ptr<CGdiObject> wrapper;
};
thread_local std::unordered_map<HGDIOBJ, Borrowed> t_borrowed;

std::unique_ptr<CGdiObject> MakeWrapper(DWORD type)
{
    // Kinds without a typed class here, such as regions or palettes, get a plain CGdiObject.
    switch (type) {
    case OBJ_FONT:
        return std::make_unique<CFont>();
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

// Handles are reused after deletion; drop wrappers of dead ones now and then.
void PurgeDeadWrappers()
{
    for (auto it = t_borrowed.begin(); it != t_borrowed.end();) {
        // GetObjectType gives 0 for a handle that no longer names a GDI object.
        if (::GetObjectType(it->first) == 0)
            it = t_borrowed.erase(it);
        else
            ++it;
    }
}

}  // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    m_bBorrowed = false;
    t_owners[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr && !m_bBorrowed) {
        const auto it = t_owners.find(hObject);
        // Attach overwrites the map entry, so another object may now own this handle value; only
        // this object's own entry is removed.
        if (it != t_owners.end() && it->second == this)
            t_owners.erase(it);
    }
    m_hObject = nullptr;
    m_bBorrowed = false;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    const bool borrowed = m_bBorrowed;
    HGDIOBJ hObject = Detach();
    // A borrowed handle is only forgotten, and TRUE is returned without deleting it.
    return borrowed ? TRUE : ::DeleteObject(hObject);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    const auto owner = t_owners.find(hObject);
    if (owner != t_owners.end())
        return owner->second;
    const DWORD type = ::GetObjectType(hObject);
    // Dead entries are swept only once the map holds more than 256, keeping most lookups cheap.
    if (t_borrowed.size() > 256)
        PurgeDeadWrappers();
    Borrowed& slot = t_borrowed[hObject];
    // When a handle value comes back as another kind of object, it gets a fresh wrapper whose
    // class matches its current type.
    if (!slot.wrapper || slot.type != type) {
        slot.type = type;
        slot.wrapper = MakeWrapper(type);
        slot.wrapper->m_hObject = hObject;
        slot.wrapper->m_bBorrowed = true;
    }
    return slot.wrapper.get();
}
