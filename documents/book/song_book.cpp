#include "documents/book/song_book.h"

#include <algorithm>
#include <optional>

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include "documents/book/song_book_index.h"
#include "documents/book/song_book_pages.h"
#include "documents/pdf/pdf_bookmarks.h"
#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_page_flow.h"

namespace {

// Where a song goes, decided once while the book is measured and followed
// when it is drawn.
enum class Placement {
    follows,         // on the page of the song before, which has room for all of it
    new_page,        // at the top of the next page
    after_blank_page // a page later, so that it starts on a left-hand page
};

struct PlannedSong {
    QString path;
    QString title; // in one line
    QString first_line;
    int number = 0;
    Placement placement = Placement::new_page;
    int page = 0;
    double top = 0;      // where it starts, from the page's top
    double shrink = 1.0; // below 1 when set smaller to save a page
    // The line of measures that starts a page of its own, so that the last
    // page does not hold one line alone; none when -1.
    int break_before = -1;
};

class SongBookWriter {
public:
    SongBookWriter(const SongBookOptions& options, const SongBookReader& read,
                   const SongBookProgress& progress)
        : options_(options), read_(read), progress_(progress),
          scale_(options.large ? song_book_large_scale : 1.0),
          title_(options.title.trimmed().isEmpty()
                     ? QCoreApplication::translate("SongBook", "Recueil")
                     : options.title),
          date_(options.date.isValid() ? options.date : QDate::currentDate()) {}

    SongBookReport write(const QString& path, const QStringList& songs);

private:
    struct Cancelled {};

    void step() {
        ++done_;
        if (progress_ && !progress_(done_, total_))
            throw Cancelled{};
    }
    Song read(const QString& path) const;
    std::vector<int> lay_out(PdfPageFlow& flow, const Song& song, const PlannedSong& planned) const;
    void lay_out_fitted(PdfPageFlow& flow, const Song& song, PlannedSong& planned) const;
    void check_songs(const QStringList& songs, SongBookReport& report);
    QVector<SongBookContentsLine> contents_lines() const;
    void plan();
    void place(PdfPageFlow& flow, PlannedSong& song, bool first);
    void draw(QIODevice& device, std::vector<PdfBookmark>& bookmarks);
    PdfPageFlow::Frame frame() const;

    const SongBookOptions& options_;
    const SongBookReader& read_;
    const SongBookProgress& progress_;
    const double scale_;
    const QString title_;
    const QDate date_;
    QVector<PlannedSong> songs_;
    int contents_page_ = 2;
    int index_page_ = 0;
    int pages_ = 0;
    int done_ = 0;
    int total_ = 0;
};

PdfPageFlow::Frame SongBookWriter::frame() const {
    return PdfDocument(QString(), {PdfDocument::a4_width, PdfDocument::a4_height},
                       QMarginsF(pdf_layout::margin_left, pdf_layout::margin_top,
                                 pdf_layout::margin_right, pdf_layout::margin_bottom))
        .frame();
}

Song SongBookWriter::read(const QString& path) const {
    Song song;
    QString error;
    if (!read_(path, song, error))
        throw std::runtime_error(
            QCoreApplication::translate("SongBook", "%1 : %2").arg(path, error).toStdString());
    return song;
}

// Returns the page of each line of measures.
std::vector<int> SongBookWriter::lay_out(PdfPageFlow& flow, const Song& song,
                                         const PlannedSong& planned) const {
    PdfSongLook look{scale_, QString::number(planned.number), false};
    look.shrink = planned.shrink;
    SongPdfParts parts = song_pdf_parts(song, look);
    flow.add(std::move(parts.heading));
    std::vector<int> pages;
    for (std::size_t i = 0; i < parts.lines.size(); ++i) {
        if (int(i) == planned.break_before)
            flow.break_page();
        flow.add(std::move(parts.lines[i]));
        // The space below a line is dropped rather than turning the page.
        pages.push_back(flow.page());
    }
    return pages;
}

namespace {
int lines_on_last_page(const std::vector<int>& pages) {
    return int(std::count(pages.begin(), pages.end(), pages.back()));
}
} // namespace

// Lays the song out from the top of a page as a printed hymnal sets it. A
// song whose last page would hold only its last line or two is set at the
// largest size, in steps of a percent down to the least, that keeps it on
// one page fewer; a song that no such size saves stays at full size. A last
// page left with one line alone takes the line before along, as long as the
// page before keeps two lines, or one under the song's heading.
void SongBookWriter::lay_out_fitted(PdfPageFlow& flow, const Song& song,
                                    PlannedSong& planned) const {
    const PdfPageFlow::State top = flow.state();
    auto last_page_at = [&](int percent) {
        flow.restore(top);
        planned.shrink = percent / 100.0;
        const std::vector<int> pages = lay_out(flow, song, planned);
        return pages.empty() ? flow.page() : pages.back();
    };
    std::vector<int> pages = lay_out(flow, song, planned);
    if (pages.empty())
        return;
    const int full_last_page = pages.back();
    if (options_.fit && full_last_page > top.page && lines_on_last_page(pages) <= 2 &&
        last_page_at(song_book_least_fit_percent) < full_last_page) {
        int saving = song_book_least_fit_percent;
        int keeping = 100;
        while (keeping - saving > 1) {
            const int middle = (saving + keeping) / 2;
            (last_page_at(middle) < full_last_page ? saving : keeping) = middle;
        }
        flow.restore(top);
        planned.shrink = saving / 100.0;
        pages = lay_out(flow, song, planned);
    } else if (planned.shrink != 1.0) {
        flow.restore(top);
        planned.shrink = 1.0;
        pages = lay_out(flow, song, planned);
    }

    const int lines = int(pages.size());
    if (lines < 2 || pages.back() == top.page || lines_on_last_page(pages) != 1)
        return;
    const int page_before = pages[lines - 2];
    const int left_before = int(std::count(pages.begin(), pages.end(), page_before)) - 1;
    if (left_before < (page_before == top.page ? 1 : 2))
        return;
    const int last_page = pages.back();
    flow.restore(top);
    planned.break_before = lines - 2;
    if (lay_out(flow, song, planned).back() == last_page)
        return;
    flow.restore(top);
    planned.break_before = -1;
    lay_out(flow, song, planned);
}

// Every song read once: the bad ones are named, the good ones numbered.
void SongBookWriter::check_songs(const QStringList& songs, SongBookReport& report) {
    int number = options_.first_number;
    for (const QString& path : songs) {
        Song song;
        QString error;
        if (read_(path, song, error)) {
            songs_.push_back({path, one_line_title(song.title), first_lyric_line(song), number++});
        } else {
            report.bad.push_back({path, error});
        }
        step();
    }
}

QVector<SongBookContentsLine> SongBookWriter::contents_lines() const {
    QVector<SongBookContentsLine> lines;
    for (const PlannedSong& song : songs_)
        lines.push_back({song.number, song.title, song.page});
    return lines;
}

// The rules of a printed book: a song that fits in what is left of the page
// follows there in a compact book; a song that fills an even number of pages
// starts on a left-hand (even) page, so that the reader sees it whole in
// fewer spreads; anything else starts on the next page.
void SongBookWriter::place(PdfPageFlow& flow, PlannedSong& planned, bool first) {
    const Song song = read(planned.path);
    if (options_.compact && !first && !flow.at_top()) {
        const PdfPageFlow::State before = flow.state();
        flow.add(song_book_separator(scale_));
        lay_out(flow, song, planned);
        if (flow.page() == before.page) {
            planned.placement = Placement::follows;
            planned.page = before.page;
            planned.top = before.y;
            return;
        }
        flow.restore(before);
    }
    flow.break_page();
    const PdfPageFlow::State top = flow.state();
    lay_out_fitted(flow, song, planned);
    const int pages = flow.page() - top.page + 1;
    planned.placement = Placement::new_page;
    if (pages % 2 == 0 && top.page % 2 == 1) {
        flow.restore(top);
        flow.turn_page();
        lay_out(flow, song, planned);
        planned.placement = Placement::after_blank_page;
    }
    planned.page = flow.page() - pages + 1;
    planned.top = flow.frame().top;
}

// Lays the whole book out on a canvas that only measures, to learn on which
// page every song starts before the contents are printed.
void SongBookWriter::plan() {
    QByteArray nothing;
    QBuffer sink(&nothing);
    QPdfWriter measuring(&sink);
    PdfDocument::configure_writer(measuring, {PdfDocument::a4_width, PdfDocument::a4_height});
    PdfCanvas canvas(&measuring, nullptr);
    PdfPageFlow flow(canvas, frame());
    flow.begin();
    flow.add(song_book_title_page(title_, songs_.size(), date_, scale_));
    flow.turn_page();
    contents_page_ = flow.page();
    // Every contents line takes one line of print whatever its page number.
    flow.add(song_book_contents(canvas, contents_lines(), scale_));
    for (int i = 0; i < songs_.size(); ++i) {
        place(flow, songs_[i], i == 0);
        canvas.forget_texts();
        step();
    }
    flow.break_page();
    index_page_ = flow.page();
}

void SongBookWriter::draw(QIODevice& device, std::vector<PdfBookmark>& bookmarks) {
    QPdfWriter writer(&device);
    PdfDocument::configure_writer(writer, {PdfDocument::a4_width, PdfDocument::a4_height});
    writer.setTitle(one_line_title(title_));
    const double rounded_height = writer.pageLayout().fullRectPoints().height();
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(
            QCoreApplication::translate("PdfExport", "the PDF writer cannot start").toStdString());
    PdfCanvas canvas(&writer, &painter, rounded_height - PdfDocument::a4_height);
    const double scale = scale_;
    PdfPageFlow flow(
        canvas, frame(),
        [&writer] {
            if (!writer.newPage())
                throw std::runtime_error(
                    QCoreApplication::translate("PdfExport", "the PDF writer cannot add a page")
                        .toStdString());
        },
        [scale](PdfCanvas& page) {
            if (page.page_number() > 1)
                draw_page_footer(page, scale);
        });
    flow.begin();
    flow.add(song_book_title_page(title_, songs_.size(), date_, scale_));
    flow.turn_page();
    bookmarks.push_back({song_book_contents_heading(), flow.page(), flow.y()});
    flow.add(song_book_contents(canvas, contents_lines(), scale_));

    QVector<SongBookIndexEntry> entries;
    for (const PlannedSong& planned : songs_) {
        const Song song = read(planned.path);
        if (planned.placement == Placement::follows) {
            flow.add(song_book_separator(scale_));
        } else {
            flow.break_page();
            if (planned.placement == Placement::after_blank_page)
                flow.turn_page();
        }
        if (flow.page() != planned.page)
            throw std::runtime_error(
                QCoreApplication::translate("SongBook",
                                            "%1 : le chant a changé pendant la mise en page")
                    .arg(planned.path)
                    .toStdString());
        bookmarks.push_back(
            {QString("%1. %2").arg(planned.number).arg(planned.title), planned.page, planned.top});
        lay_out(flow, song, planned);
        canvas.forget_texts();
        entries.push_back({planned.title, planned.number, planned.page, true});
        entries.push_back({planned.first_line, planned.number, planned.page, false});
        step();
    }
    flow.break_page();
    bookmarks.push_back({song_book_index_heading(), flow.page(), flow.y()});
    flow.add(song_book_index(canvas, sorted_index(entries), scale_));
    if (!painter.end())
        throw std::runtime_error(
            QCoreApplication::translate("PdfExport", "the PDF writer cannot finish").toStdString());
    pages_ = flow.page();
}

SongBookReport SongBookWriter::write(const QString& path, const QStringList& songs) {
    SongBookReport report;
    total_ = 3 * songs.size();
    try {
        check_songs(songs, report);
        if (!report.bad.isEmpty() && !options_.skip_bad)
            return report;
        if (songs_.isEmpty()) {
            report.error =
                QCoreApplication::translate("SongBook", "aucun chant à mettre dans le recueil");
            return report;
        }
        total_ = songs.size() + 2 * songs_.size();
        plan();

        // The drawing goes to a temporary file, so that memory stays flat;
        // the book appears under its name only once it is whole.
        QTemporaryFile drawn;
        if (!drawn.open())
            throw std::runtime_error(drawn.errorString().toStdString());
        std::vector<PdfBookmark> bookmarks;
        draw(drawn, bookmarks);
        if (!drawn.flush())
            throw std::runtime_error(drawn.errorString().toStdString());

        QSaveFile book(path);
        if (!book.open(QIODevice::WriteOnly))
            throw std::runtime_error(book.errorString().toStdString());
        write_with_bookmarks(drawn.fileName(), book,
                             {PdfDocument::a4_width, PdfDocument::a4_height}, bookmarks,
                             options_.booklet ? PdfSheets::folded_booklet : PdfSheets::page_each);
        if (!book.commit())
            throw std::runtime_error(book.errorString().toStdString());
    } catch (const Cancelled&) {
        report.cancelled = true;
        return report;
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what());
        return report;
    }
    report.written = true;
    report.songs = songs_.size();
    report.pages = pages_;
    return report;
}

} // namespace

SongBookReport write_song_book(const QString& path, const QStringList& songs,
                               const SongBookOptions& options, const SongBookReader& read,
                               const SongBookProgress& progress) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        SongBookReport report;
        report.error = "PDF output needs a GUI application object";
        return report;
    }
    return SongBookWriter(options, read, progress).write(path, songs);
}
