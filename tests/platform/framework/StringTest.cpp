/*
 * Checks the framework's string class on formatting, clamped substrings, searching, case changes
 * and trimming, comparison and concatenation, raw buffers and resource strings. Every expected
 * value is worked out from literal inputs, so a failing check points straight at the method that
 * produced it.
 */
#include <gtest/gtest.h>

#include "platform/framework/String.h"
#include "resources/resource.h"

TEST(String, FormatsLikeTheCLibrary)
{
    CString s;
    // %-5.6f left-aligns in a width of 5, but six decimals make 1.250000 longer than that, so no
    // padding appears.
    s.Format("%5.1f|%-5.6f|%d|%s", 7.5, 1.25, 42, "x");
    EXPECT_STREQ(s, "  7.5|1.250000|42|x");
    // 5000 characters make sure Format grows to fit instead of cutting the text at some fixed
    // length.
    s.Format("%s", std::string(5000, 'a').c_str());  // longer than any fixed buffer
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(String, PiecesAreClampedToTheText)
{
    const CString s("Douglas fir");
    // Arguments out of range are clamped: Mid(-3, 2) starts at 0 and gives "Do", while Left(-1)
    // and Mid(20) give empty text.
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(7), "Douglas"}, {s.Left(99), "Douglas fir"}, {s.Left(-1), ""},
        {s.Mid(8), "fir"},      {s.Mid(8, 1), "f"},          {s.Mid(20), ""},
        {s.Mid(-3, 2), "Do"},   {s.Right(3), "fir"},         {s.Right(50), "Douglas fir"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.want);
}

TEST(String, FindsCharactersAndTexts)
{
    const CString s("a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    // Starting at index 2 skips the comma at 1 and finds the one at 3.
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find(',', 99), -1);
    EXPECT_EQ(s.ReverseFind(','), 4);
    // FindOneOf returns the first position that holds any of the characters: b at 2 comes before c
    // at 5.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s[5], 'c');
    // Index 6 equals the length, so it reads the terminating zero.
    EXPECT_EQ(s.GetAt(6), '\0');
}

TEST(String, ChangesCaseAndTrims)
{
    CString s("  MixedCase \t\n");
    s.TrimLeft();
    EXPECT_STREQ(s, "MixedCase \t\n");
    s.TrimRight();
    EXPECT_STREQ(s, "MixedCase");
    s.MakeLower();
    EXPECT_STREQ(s, "mixedcase");
    s.MakeUpper();
    EXPECT_STREQ(s, "MIXEDCASE");
    CString z("00120");
    z.TrimLeft('0');
    EXPECT_STREQ(z, "120");
    // TrimRight also takes a set of characters given as a string.
    z.TrimRight("0");
    EXPECT_STREQ(z, "12");
    CString blank("   ");
    blank.TrimRight();
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(String, ComparesAndConcatenates)
{
    const CString a("Pine"), b("pine");
    EXPECT_TRUE(a == "Pine");
    EXPECT_TRUE("Pine" == a);
    EXPECT_TRUE(a != b);
    // Ordering is by character code, so uppercase P sorts before lowercase p.
    EXPECT_TRUE(a < b);
    EXPECT_EQ(a.CompareNoCase(b), 0);
    EXPECT_STREQ(a + " " + b + '!', "Pine pine!");
    EXPECT_STREQ("x" + a, "xPine");
    CString s;
    s += a;
    s += ',';
    s += "fir";
    EXPECT_STREQ(s, "Pine,fir");
    // Replace returns how many occurrences it changed.
    EXPECT_EQ(s.Replace(",", ", "), 1);
    EXPECT_STREQ(s, "Pine, fir");
    EXPECT_EQ(s.Remove(' '), 1);
    EXPECT_STREQ(static_cast<const char*>(s), "Pine,fir");
}

TEST(String, BuffersAndResources)
{
    CString s;
    char* p = s.GetBuffer(10);
    lstrcpyA(p, "abc");
    // Without a length, ReleaseBuffer measures up to the first zero, giving 3 rather than the 10
    // reserved.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_TRUE(s.LoadString(IDS_ABOUTBOX));
    EXPECT_STREQ(s, "&About Korvane...");
    // A resource id wrapped by MAKEINTRESOURCEA is loaded as a string instead of being read as
    // text.
    const CString fromId(MAKEINTRESOURCEA(IDS_ABOUTBOX));
    EXPECT_STREQ(fromId, "&About Korvane...");
    EXPECT_STREQ(CString(static_cast<const char*>(nullptr)), "");
}
