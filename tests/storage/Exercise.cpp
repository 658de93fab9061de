#include "tests/storage/Exercise.h"

#include "tests/storage/Dump.h"

bool ExerciseStorageBytes(const uint8_t* data, size_t size, const std::string& path) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteFileBytes(path, bytes)) return true;
  c4_Storage s(path.c_str(), 1);
  std::string dump = DumpStorage(s);
  // A file without views, valid or refused, has nothing to write.
  bool hasViews = s.NumProperties() > 0;
  if (s.NumProperties() > 0) {
    c4_View v = s.View(s.NthProperty(0).Name());
    // Exercise the queries on whatever the file holds.
    if (v.NumProperties() > 0) {
      c4_View sorted = v.SortOn(v.NthProperty(0));
      if (v.GetSize() > 0) {
        v.Select(c4_Row(v[0])).GetSize();
        v.GetIndexOf(sorted[0]);
      }
      v.Unique().GetSize();
    }
    v.Add(v.GetSize() ? c4_Row(v[0]) : c4_Row());
    c4_StringProp("fuzzed")(v[0]) = "value";
    // Edits in the middle of the stored columns: a row copied in, its
    // texts and bytes set to other sizes, a row taken out.
    int mid = v.GetSize() / 2;
    v.InsertAt(mid, c4_Row(v[mid]));
    for (int c = 0; c < v.NumProperties(); ++c) {
      const c4_Property& p = v.NthProperty(c);
      if (p.Type() == 'S') ((const c4_StringProp&)p)(v[mid]) = "edited in the middle";
      if (p.Type() == 'B') ((const c4_BytesProp&)p)(v[mid]) = c4_Bytes("\0b\0", 3);
    }
    if (v.GetSize() > 2) v.RemoveAt(v.GetSize() / 3);
    // Rows added to subviews, empty or not: one plain, one with a property
    // the subview does not declare (kept in memory, never written).
    for (int c = 0; c < v.NumProperties(); ++c) {
      const c4_Property& p = v.NthProperty(c);
      if (p.Type() != 'V') continue;
      c4_View first = ((const c4_ViewProp&)p)(v[0]);
      first.InsertAt(0, c4_Row());
      c4_View last = ((const c4_ViewProp&)p)(v[v.GetSize() - 1]);
      last.Add(c4_IntProp("fuzzedsub")[1]);
    }
    std::string desc = std::string(s.NthProperty(0).Name()) + "[" + (v.Description() ? v.Description() : "") +
                       (v.Description() && *v.Description() ? "," : "") + "fuzzed:S]";
    s.GetAs(desc.c_str());
  }
  bool committed = s.Commit();
  if (!hasViews) return ReadFileBytes(path) == bytes;
  if (!committed) return false;
  c4_Storage back(path.c_str(), 0);
  std::string shapes = SubviewShapes(back);
  return DumpStorage(back) == DumpStorage(s) && shapes == SubviewShapes(s) &&
         shapes.find("disagree") == std::string::npos;
}
