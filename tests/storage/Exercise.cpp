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
    std::string desc = std::string(s.NthProperty(0).Name()) + "[" + (v.Description() ? v.Description() : "") +
                       (v.Description() && *v.Description() ? "," : "") + "fuzzed:S]";
    s.GetAs(desc.c_str());
  }
  bool committed = s.Commit();
  if (!hasViews) return ReadFileBytes(path) == bytes;
  if (!committed) return false;
  c4_Storage back(path.c_str(), 0);
  return DumpStorage(back) == DumpStorage(s);
}
