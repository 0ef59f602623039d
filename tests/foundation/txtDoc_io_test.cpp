// Tests of loading and saving text documents: byte-exact round trips, line ends, wrapping of
// long and tabbed lines, control bytes and the hex view, and saves that fail or follow a spill.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "platform/ScriptedHost.h"
#include "tests/support/logWatch.h"
#include "tests/support/tmpEnv.h"

namespace fs = std::filesystem;

namespace {

std::string unwrap(std::string s) {
  std::erase(s, '\n');
  return s;
}

std::vector<std::string> lines_of(txtDoc& d) {
  std::vector<std::string> v;
  for (int i = 0; i < d.get_nLin(); ++i) v.emplace_back(d.get_sLin(i), d.get_len(i));
  return v;
}

struct Env : TmpEnv {
  Env() : TmpEnv("txtDoc_io_test") {}
};

std::string join(const std::vector<std::string>& v, const char* sep) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
  return s;
}

}  // namespace

// Printable lines of up to 191 characters come back byte for byte, with CR LF between the
// lines and none after the last, whatever line ends the file had.
TEST(txtDoc_io, printableLinesRoundTrip) {
  Env e;
  std::vector<std::string> lines;
  unsigned r = 12345;
  for (int i = 0; i < 600; ++i) {
    int len = i == 7        ? 191
              : i % 50 == 3 ? 0
                            : static_cast<int>((r = r * 1103515245 + 12345) >> 16) % 192;
    std::string l;
    for (int k = 0; k < len; ++k)
      l += static_cast<char>(32 + ((r = r * 1103515245 + 12345) >> 16) % 95);
    lines.push_back(l);
  }
  std::string crlf = join(lines, "\r\n");
  struct {
    const char* name;
    std::string bytes;
  } files[] = {{"lf.txt", join(lines, "\n") + "\n"},
               {"crlf.txt", crlf + "\r\n"},
               {"noend.txt", join(lines, "\n")}};
  for (auto& f : files) {
    std::string p = e.write(f.name, f.bytes);
    txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
    ASSERT_EQ(d.get_nLin(), 600) << f.name;
    EXPECT_EQ(lines_of(d), lines) << f.name;
    EXPECT_EQ(d.get_maxLen(), 191);
    EXPECT_FALSE(d.is_modified());
    std::string out = (e.dir / (std::string("out_") + f.name)).string();
    ASSERT_EQ(d.save(out.c_str()), 1);
    EXPECT_EQ(read_file(out), f.bytes) << f.name << ": line ends as read";
  }
  EXPECT_EQ(Msg.get_nWar() + Msg.get_nErr(), 0);
}

// A text of many write blocks comes back whole with each kind of line end, and a document
// written line by line is saved without a copy of the whole text in memory.
TEST(txtDoc_io, longTextsAreSavedBlockByBlock) {
  Env e;
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i)
    lines.push_back(std::string(static_cast<size_t>(i * 37 % 192), static_cast<char>('a' + i % 26)));
  const std::string lf = join(lines, "\n");
  ASSERT_GT(lf.size(), 4u * 64 * 1024);
  for (const std::string& bytes : {lf + "\n", join(lines, "\r\n") + "\r\n", lf}) {
    std::string p = e.write("long.txt", bytes);
    txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
    std::string out = (e.dir / "long_out.txt").string();
    ASSERT_EQ(d.save(out.c_str()), 1);
    EXPECT_TRUE(read_file(out) == bytes) << bytes.size() << " bytes";
    EXPECT_EQ(d.get_fileSize(), static_cast<long>(bytes.size()));
  }
  std::string p = (e.dir / "built.txt").string();
  txtDoc d(p.c_str(), nullptr, 0, FT_TXT);
  for (const std::string& l : lines) d.add_txt(l.c_str(), STY_PLAIN);
  ASSERT_EQ(d.save(nullptr), 1);
  const std::string got = read_file(p);
  EXPECT_TRUE(got == join(lines, "\r\n")) << got.size() << " " << got.substr(0, 40);
  EXPECT_EQ(d.get_bufSize(), 0);
  EXPECT_EQ(Msg.get_nWar() + Msg.get_nErr(), 0);
}

TEST(txtDoc_io, lineEndsAndEmptyFiles) {
  Env e;
  struct {
    std::string bytes;
    std::vector<std::string> lines;
    std::string saved;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"a\nb", {"a", "b"}, "a\nb"},
      {"a\n\n", {"a", ""}, "a\n\n"},
      {"\n\nx", {"", "", "x"}, "\n\nx"},
      {"a\r\nb", {"a", "b"}, "a\r\nb"},
      // Old Mac line ends: saved as the desktop's own, the last line's end kept or not as it was.
      {"a\rb\r", {"a", "b"}, "a\r\nb\r\n"},
      {"a\rb", {"a", "b"}, "a\r\nb"},
      {"\r\n", {}, ""},
      {"", {}, ""},
  };
  int i = 0;
  for (auto& c : cases) {
    std::string name = std::to_string(i++) + ".txt";
    std::string p = e.write(name, c.bytes);
    txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
    EXPECT_EQ(lines_of(d), c.lines) << p;
    d.set_modified(1);
    ASSERT_EQ(d.save(nullptr), 1);
    EXPECT_EQ(read_file(p), c.saved) << p;
  }
  EXPECT_EQ(Msg.get_nWar() + Msg.get_nErr(), 0);  // no "Cannot read file" for empty ones
  EXPECT_TRUE(e.host.shown.empty());
}

TEST(txtDoc_io, longLinesWrapWithTheirReport) {
  Env e;
  std::string letters;
  for (int i = 0; i < 400; ++i) letters += static_cast<char>('a' + i % 26);
  std::string p = e.write("long.txt", "x\n" + letters + "\ny\n");
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  auto v = lines_of(d);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[1], letters.substr(0, 190));
  EXPECT_EQ(v[2], letters.substr(190, 191));
  EXPECT_EQ(v[3], letters.substr(381));
  EXPECT_EQ(v[4], "y");
  EXPECT_TRUE(logHas("2 extra lines for wrap to max 191 chars per line"));
  EXPECT_EQ(d.get_maxLen(), 191);

  // A carriage return alone ends a line (old Mac files): 240 bytes of short lines are no long
  // line, and nothing is cut or warned.
  std::string crs;
  for (int i = 0; i < 120; ++i) crs += "x\r";
  std::string q = e.write("cr.txt", crs + "\nend\r");
  int w0 = Msg.get_nWar();
  txtDoc c(q.c_str(), nullptr, 1, FT_TXT);
  v = lines_of(c);
  ASSERT_EQ(v.size(), 121u);
  EXPECT_EQ(std::count(v.begin(), v.end(), "x"), 120);
  EXPECT_EQ(v[120], "end");
  EXPECT_EQ(Msg.get_nWar(), w0);
}

// A scanner must know which lines continue a cut file line and which lost their text behind a
// zero byte; restyling a line through its document keeps both marks.
TEST(txtDoc_io, loaderMarksCutAndZeroByteLines) {
  Env e;
  std::string letters(400, 'a');
  std::string text = "x\n" + letters + std::string("\nab\0cd\n\t\0\ny\n", 12);
  std::string p = e.write("marks.txt", text);
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  const std::vector<int> want = {
      0, 0, STY_WRAPPED, STY_WRAPPED, STY_NULBYTE, STY_NULBYTE | STY_TAB, 0};
  ASSERT_EQ(d.get_nLin(), static_cast<int>(want.size()));
  EXPECT_STREQ(d.get_sLin(4), "ab");
  for (int i = 0; i < d.get_nLin(); ++i) {
    EXPECT_EQ(d.get_style(i) & STY_LOADMARKS, want[i]) << i;
    d.set_style(i, 32);
    EXPECT_EQ(d.get_style(i), 32 | want[i]) << i;
  }
  d.set_styleAll(0);
  for (int i = 0; i < d.get_nLin(); ++i) EXPECT_EQ(d.get_style(i), want[i]) << i;

  // A tab moves what follows it: the column it stood at stays with the line for the readers of
  // fixed columns (the first tab's).
  struct {
    std::string line;
    int col;
  } tabs[] = {{"JOINT\t1", 5}, {"\tx\ty", 0}, {"ab cd", -1}, {std::string(180, 'a') + "\tb", 180}};
  for (auto& t : tabs) {
    txtDoc td(e.write("tab.txt", t.line + "\n").c_str(), nullptr, 1, FT_TXT);
    EXPECT_EQ(tab_col(td.get_style(0)), t.col) << t.line;
    td.set_style(0, 32);
    EXPECT_EQ(tab_col(td.get_style(0)), t.col) << "kept through a restyle";
  }
  // Typed over, the line stands as it now is: each way of typing drops the mark.
  auto edits = std::vector<void (*)(txtDoc&)>{
      [](txtDoc& t) { t.ins_chars('x', 1, 0, 3); },
      [](txtDoc& t) { t.ovr_str(3, 0, 1, "x"); },
      [](txtDoc& t) {
        t.go_lin(0, 3, 0);
        t.del_chars(1);
      },
      [](txtDoc& t) {
        t.go_lin(0, 3, 0);
        t.replaceChars('x', 1);
      },
      [](txtDoc& t) {
        t.go_lin(0, 3, 0);
        int n = 1;
        t.backSpace(&n);
      },
  };
  for (size_t k = 0; k < edits.size(); ++k) {
    txtDoc td(e.write("tab.txt", "JOINT\t1\n").c_str(), nullptr, 1, FT_TXT);
    edits[k](td);
    EXPECT_EQ(tab_col(td.get_style(0)), -1) << k;
  }
}

// The continuation of a tabbed line counts from its own first byte: the tab's columns are
// not carried into it.
TEST(txtDoc_io, tabbedLinesWrapByTheirOwnColumns) {
  Env e;
  std::string letters(400, 'k');
  std::string p = e.write("tab.txt", "\t" + letters + "\n");
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  auto v = lines_of(d);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], std::string(8, ' ') + std::string(181, 'k'));
  EXPECT_EQ(v[1], std::string(191, 'k'));
  EXPECT_EQ(v[2], std::string(28, 'k'));

  // Many tabs: every piece holds as many tabs as fit, none is cut by the expansion, and no
  // piece shrinks to a character or two as the count of the earlier pieces grows.
  std::string q = e.write("tabs.txt", std::string(300, '\t') + "x\n" + "a\tb\tc\n");
  int e0 = Msg.get_nErr();
  txtDoc t(q.c_str(), nullptr, 1, FT_TXT);
  v = lines_of(t);
  ASSERT_EQ(v.size(), 15u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(v[i], std::string(184, ' ')) << i;
  EXPECT_EQ(v[13], std::string(8, ' ') + "x");
  EXPECT_EQ(v[14], "a       b       c");
  EXPECT_EQ(Msg.get_nErr(), e0);  // no "Too many tabs"

  // Tabs between words: the pieces stay within the line after expansion.
  std::string mixed;
  for (int i = 0; i < 200; ++i) mixed += "ab\t";
  std::string m = e.write("mixed.txt", mixed + "\n");
  txtDoc md(m.c_str(), nullptr, 1, FT_TXT);
  v = lines_of(md);
  ASSERT_EQ(v.size(), 9u);
  int total = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_LE(v[i].size(), 191u);
    if (i + 1 < v.size()) {
      EXPECT_GE(v[i].size(), 180u) << i;  // never a sliver
    }
    total += static_cast<int>(std::count(v[i].begin(), v[i].end(), 'a'));
  }
  EXPECT_EQ(total, 200);
  EXPECT_EQ(Msg.get_nErr(), e0);
}

// Lines that fit are taken whole however their tabs and CRs fall: a tabbed line counted at
// 191 columns stays one line and one more column wraps it; CRs before a line feed take no
// column, and a CR alone ends its line.
TEST(txtDoc_io, tabsAndCarriageReturnsNearTheLimit) {
  Env e;
  const std::string k181(181, 'k'), sp8(8, ' ');
  std::string xcr;
  for (int i = 0; i < 100; ++i) xcr += "x\r";
  struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"\t" + k181 + "k\n", {sp8 + k181 + "k"}},
      {"\t" + k181 + "kk\n", {sp8 + k181, "kk"}},
      {"\t" + k181 + "k\r\r\r\nz", {sp8 + k181 + "k", "z"}},
      {"ab\tc\r\n\td", {"ab      c", sp8 + "d"}},
      {std::string(100, 'x') + std::string(100, '\r') + "\n", {std::string(100, 'x')}},
      {xcr + "\n", std::vector<std::string>(100, "x")},
      {"a\rb\r\nc\r\r\nd\r\re\r", {"a", "b", "c", "d", "", "e"}},
  };
  int i = 0;
  for (auto& c : cases) {
    std::string p = e.write("t" + std::to_string(i++) + ".txt", c.bytes);
    txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
    EXPECT_EQ(lines_of(d), c.lines) << p;
  }
}

// Every byte class at every place in a line: printable and high bytes stay as they are, a CR
// ends the line, and only bytes below 32 (but tab, line and page ends) and 127 ask about the
// hex view.
TEST(txtDoc_io, byteClassesAtEveryOffset) {
  Env e;
  struct {
    unsigned char c;
    bool asks;
  } cases[] = {{0x00, true},  {0x1F, true},  {0x20, false}, {0x7E, false}, {0x7F, true},
               {0x80, false}, {0xA0, false}, {0xFF, false}, {'\r', false}};
  int n = 0;
  for (auto& c : cases)
    for (int pos = 0; pos < 20; ++pos) {
      // A blank after the byte: a borrow out of a control byte must not hide or invent one.
      std::string line = std::string(pos, 'x') + static_cast<char>(c.c) + " y";
      std::string p = e.write("b" + std::to_string(n++) + ".xyz", "a\n" + line + "\nend\n");
      size_t shown = e.host.shown.size();
      txtDoc d(p.c_str(), nullptr, 1, FT_NONE);
      std::vector<std::string> want{"a", c.c ? line : std::string(pos, 'x'), "end"};
      if (c.c == '\r') want = {"a", std::string(pos, 'x'), " y", "end"};
      EXPECT_EQ(lines_of(d), want) << int(c.c) << " at " << pos;
      ASSERT_EQ(e.host.shown.size() - shown, c.asks ? 1u : 0u) << int(c.c) << " at " << pos;
      if (c.asks) {
        EXPECT_EQ(unwrap(e.host.shown.back().text), "line 2: non-printable char (decimal " +
                                                        std::to_string(c.c) +
                                                        ") found, convert to hexadecimal ?");
      }
    }
}

// A control byte in a text of unknown type offers the hex view once; refused (or headless),
// the text loads with trailing zero bytes dropped from its lines.
TEST(txtDoc_io, controlBytesOfferTheHexViewOnce) {
  Env e;
  std::string p = e.write("z.xyz", std::string("abc\ndef\x01g\nlast", 15) + std::string(5, '\0'));
  txtDoc d(p.c_str(), nullptr, 1, FT_NONE);
  ASSERT_EQ(e.host.shown.size(), 1u);
  EXPECT_EQ(unwrap(e.host.shown[0].text),
            "line 2: non-printable char (decimal 1) found, convert to hexadecimal ?");
  std::vector<std::string> want{"abc", "def\x01g", "last"};
  EXPECT_EQ(lines_of(d), want);
  EXPECT_EQ(d.get_fileType(), FT_NONE);
  EXPECT_STREQ(d.get_fileName(), p.c_str());

  // A known text type is never asked about.
  std::string q = e.write("z.txt", std::string("abc\n\0\0", 6));
  txtDoc t(q.c_str(), nullptr, 1, FT_TXT);
  EXPECT_EQ(e.host.shown.size(), 1u);
  std::vector<std::string> want2{"abc", ""};
  EXPECT_EQ(lines_of(t), want2);
}

TEST(txtDoc_io, binaryFileShownAsHexAndSavedBack) {
  Env e;
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>((i * 37 + 5) & 0xFF);
  bytes[0] = 'A';
  bytes[1] = 7;
  bytes += "\n";  // the final line end belongs to a binary file too
  std::string p = e.write("x.xyz", bytes);
  e.host.answers = {boxAns::YES};
  txtDoc d(p.c_str(), nullptr, 1, FT_NONE);
  EXPECT_EQ(d.get_fileType(), FT_HEX);
  EXPECT_EQ(fs::path(d.get_fileName()).filename(), "x.bin");
  EXPECT_TRUE(d.is_modified());
  ASSERT_EQ(d.get_nLin(), 10);  // 301 bytes, 32 a line
  std::string first = d.get_sLin(0);
  // 301 = 0x12D: three offset columns.
  EXPECT_EQ(first.substr(0, 4), "  0:");
  EXPECT_EQ(first.size(), 3u + 1 + 84 + 2 + 32);
  EXPECT_EQ(first.substr(4, 22), " 4107 4F74 99BE E308  ");
  EXPECT_EQ(first.substr(3 + 1 + 84, 6), "; A.Ot");
  std::string hex = " A5CA EF14 395E 83A8  CDF2 173C 0A";
  EXPECT_EQ(std::string(d.get_sLin(9)),
            "120:" + hex + std::string(84 - hex.size(), ' ') + "; ....9^.....<.");
  EXPECT_TRUE(logHas("conversion in:"));

  ASSERT_EQ(d.save(nullptr), 1);
  EXPECT_EQ(read_file(e.dir / "x.bin"), bytes);
  EXPECT_FALSE(d.is_modified());
}

// A line cut short leaves zeros in its own place; the lines after it keep their offsets.
TEST(txtDoc_io, hexLineCutShortShiftsNothing) {
  Env e;
  std::string bytes(96, 'x');
  for (int i = 0; i < 96; ++i) bytes[i] = static_cast<char>(i + 1);
  std::string p = e.write("b.bin", bytes);
  txtDoc d(p.c_str(), nullptr, 1, FT_BIN);
  ASSERT_EQ(d.get_fileType(), FT_HEX);
  ASSERT_EQ(d.get_nLin(), 3);
  // Cut line 1 behind its sixth byte (offset, colon, " 2122 2324 2526").
  d.get_strPtr(1)->truncate(3 + 15);
  ASSERT_EQ(d.save(nullptr), 1);
  std::string want = bytes;
  for (int i = 38; i < 64; ++i) want[i] = 0;
  EXPECT_EQ(read_file(p), want);

  // Without an offset a line follows the one before it; the size never changes.
  d.get_strPtr(1)->set(" FFFF", 1);
  ASSERT_EQ(d.save(nullptr), 1);
  std::string got = read_file(p);
  ASSERT_EQ(got.size(), 96u);
  EXPECT_EQ(static_cast<unsigned char>(got[32]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(got[33]), 0xFF);
  EXPECT_EQ(got[34], 0);
  EXPECT_EQ(got.substr(64), bytes.substr(64));

  int b0 = Msg.get_nBug();
  txtDoc t(nullptr, nullptr, 0, FT_TXT);
  EXPECT_EQ(t.hex_2bin(), 0);
  EXPECT_EQ(Msg.get_nBug(), b0 + 1);
}

TEST(txtDoc_io, emptiedDocumentSavesAnEmptyFile) {
  Env e;
  std::string p = e.write("gone.txt", "a\nb\n");
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  d.clear();
  ASSERT_EQ(d.save(nullptr), 1);
  EXPECT_TRUE(fs::exists(p));
  EXPECT_EQ(fs::file_size(p), 0u);
}

// The final flush is tested: a save that fails there returns 0 and leaves the document
// modified.
TEST(txtDoc_io, saveFailingAtTheFlushKeepsTheDocumentModified) {
  Env e;
  std::string p = e.write("ok.txt", "some text\n");
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  d.set_modified(1);
  int e0 = Msg.get_nErr();
  EXPECT_EQ(d.save("/dev/full"), 0);
  EXPECT_TRUE(d.is_modified());
  EXPECT_GT(Msg.get_nErr(), e0);
  EXPECT_EQ(d.save(nullptr), 1);
  EXPECT_FALSE(d.is_modified());
}

TEST(txtDoc_io, unreadableFilesAreReported) {
  Env e;
  int w0 = Msg.get_nWar();
  txtDoc d(nullptr, nullptr, 1, FT_TXT);
  EXPECT_EQ(d.load((e.dir / "missing.txt").c_str(), 1), 0);
  EXPECT_EQ(Msg.get_nWar(), w0 + 1);
  EXPECT_TRUE(get_exitFlags() & EXIT_OPEN);
  clr_exitFlags();
  EXPECT_EQ(d.load(nullptr, 1), 0);  // the failed name became the document's
  EXPECT_EQ(d.get_nLin(), 0);
}
