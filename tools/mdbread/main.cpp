// mdbread FILE TABLE [COLUMN...]
//
// Prints one table of an Access (Jet 3 or Jet 4) file as JSON lines, reading
// the file only (the form is described in JetValues.h). A failure ends with
// one line on standard error and its own exit code; a damaged file's line
// names the table, field and row it can, as `table "T", field "F", row N`
// with the names JSON-escaped.
//
// The table is read whole or not at all: every length and offset taken from
// the file is checked against its page and its field before it is used, the
// column entries and each row's counts must agree, the rows read must be the
// rows the table declares, a text must convert without a character replaced,
// and anything the Access library prints is a failure. libmdb opens the file
// and reads and decrypts its pages; the catalog, table definitions and rows
// are walked and texts converted by the Jet units, because libmdb trusts the
// file and puts "?" for what it cannot convert.
#include "tools/mdbread/JetPages.h"
#include "tools/mdbread/JetValues.h"

#include <glib.h>
#include <mdbtools.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Standard error as the parent reads it; descriptor 2 itself collects what libmdb prints.
FILE* g_errors = stderr;

[[noreturn]] void exitWith(jet::Exit code, const std::string& reason)
{
    std::fflush(stdout);
    std::fprintf(g_errors, "%s\n", reason.c_str());
    std::fflush(g_errors);
    std::exit(code);
}

void collectComplaints()
{
    const int real = dup(2);
    FILE* complaints = std::tmpfile();
    if (real < 0 || !complaints || dup2(fileno(complaints), 2) < 0)
        exitWith(jet::Other, "cannot set up the reader");
    g_errors = fdopen(real, "w");
    if (!g_errors)
        exitWith(jet::Other, "cannot set up the reader");
}

// libmdb prints a complaint when it meets what it cannot follow; it then
// often goes on as if nothing happened.
void failOnComplaint()
{
    std::fflush(stderr);
    const off_t size = lseek(2, 0, SEEK_END);
    if (size <= 0)
        return;
    std::string text(size_t(std::min<off_t>(size, 400)), '\0');
    const ssize_t got = pread(2, text.data(), text.size(), 0);
    text.resize(got > 0 ? size_t(got) : 0);
    text = text.substr(0, text.find('\n'));
    jet::fail(jet::Complained, "the Access library reported: " + text);
}

// The pages as libmdb reads and decrypts them.
class LibraryPages : public jet::PageSource
{
public:
    explicit LibraryPages(MdbHandle* mdb) : m_mdb(mdb) {}

    void read(std::uint32_t n, std::vector<unsigned char>& into) override
    {
        const ssize_t size = m_mdb->fmt->pg_size;
        if (mdb_read_alt_pg(m_mdb, n) != size)
            jet::damaged("page " + std::to_string(n) + " cannot be read");
        failOnComplaint();
        into.assign(m_mdb->alt_pg_buf, m_mdb->alt_pg_buf + size);
    }

private:
    MdbHandle* m_mdb;
};

void run(int argc, char** argv)
{
    const char* path = argv[1];
    FILE* probe = std::fopen(path, "rb");
    if (!probe)
        jet::fail(jet::Other, std::string("cannot open the file: ") + std::strerror(errno));
    struct stat status;
    if (fstat(fileno(probe), &status) != 0)
        jet::fail(jet::Other, std::string("cannot open the file: ") + std::strerror(errno));
    char head[20] = {};
    const size_t headLength = std::fread(head, 1, sizeof head, probe);
    std::fclose(probe);
    if (headLength < sizeof head || std::memcmp(head + 4, "Standard Jet DB", 15) != 0)
        jet::fail(jet::NotAccess, "not an Access database");

    collectComplaints();
    // Closed however the read ends: a failure unwinds to main before the exit.
    std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> handle(mdb_open(path, MDB_NOFLAGS), mdb_close);
    MdbHandle* mdb = handle.get();
    if (!mdb)
        jet::fail(jet::NotAccess, "not an Access database");
    failOnComplaint();
    if (mdb->fmt->pg_size != jet::formatOf(IS_JET3(mdb)).pageSize)
        jet::fail(jet::NotAccess, "not an Access database");
    LibraryPages source(mdb);
    jet::Pages pages(source, IS_JET3(mdb), jet::pageCount(status.st_size, IS_JET3(mdb)), mdb->f->code_page);

    const auto numeric = [mdb](const unsigned char* page, int start, int scale, int precision) {
        std::memcpy(mdb->pg_buf, page, size_t(mdb->fmt->pg_size));
        // The library takes the precision before the scale, whatever its header names them.
        char* text = mdb_numeric_to_string(mdb, start, precision, scale);
        std::string out = text;
        g_free(text);
        return out;
    };
    const auto write = [](const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            jet::fail(jet::Other, "cannot write the rows");
    };
    jet::printTable(pages, argv[2], std::vector<std::string>(argv + 3, argv + argc), numeric, write);
    handle.reset();
    failOnComplaint();
    if (std::fflush(stdout) != 0)
        jet::fail(jet::Other, "cannot write the rows");
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc < 3)
        exitWith(jet::Usage, "usage: mdbread FILE TABLE [COLUMN...]");
    try {
        run(argc, argv);
    } catch (const jet::Failure& f) {
        exitWith(f.code, f.reason);
    }
    return jet::Ok;
}
