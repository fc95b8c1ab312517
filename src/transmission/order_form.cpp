/*
 * Lays out and paints the multi-page order form on any QPagedPaintDevice, then offers two outputs:
 * a PDF file and a printer. Positions are in fixed report units of 1/96 inch, and FormPainter
 * multiplies every coordinate by the device's dots per report unit, so one layout serves the 300
 * dpi PDF and any printer resolution. bandTops decides how many order sections fit on a page. Both
 * orderFormPageCount and paintOrderForm use it, so the footer's page total equals the number of
 * pages painted. writeOrderFormPdf and printOrderForm only prepare a device and return an error
 * text, which is empty on success.
 */
#include "transmission/order_form.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "transmission/messages.h"

namespace orva::transmission {

namespace {

// Positions are in report units of 1/96 inch from a band's top left.
constexpr double kPageHeight = 277.0 / 25.4 * 96.0;  // A4 minus the two 10 mm margins
constexpr double kClientBandTop = 18.9;
constexpr double kClientBandHeight = 181.6;
constexpr double kOrderBandTop = 223.0;
constexpr double kOrderBandHeight = 340.2;
constexpr double kFooterHeight = 45.4;
// The page is about 1046.9 units tall, so the footer starts at about 1001.5.
constexpr double kFooterTop = kPageHeight - kFooterHeight;
constexpr double kTextHeight = 22.0;

// Tops of the order bands on a page.
QList<double> bandTops(bool firstPage) {
    QList<double> tops;
    for (double top = firstPage ? kOrderBandTop : kClientBandTop; top + kOrderBandHeight <= kFooterTop; top += kOrderBandHeight)
        tops << top;
    return tops;
}

// Draws the form's pieces at report-unit positions through a borrowed painter, which has to be
// active (between begin and end) whenever a method runs.
class FormPainter {
public:
    // Font sizes are in points, which the painter converts by the device's own resolution, so they
    // are not multiplied by scale_.
    FormPainter(QPainter& painter, double scale) : p_(painter), scale_(scale) {
        regular_ = QFont(QStringLiteral("DejaVu Sans"));
        regular_.setPointSizeF(10);
        bold15_ = regular_;
        bold15_.setBold(true);
        bold15_.setPointSizeF(15);
        title_ = bold15_;
        title_.setPointSizeF(24);
    }

    // The box is two text heights tall and TextDontClip is set, so a longer value is drawn past
    // the box instead of being cut off.
    void text(double left, double top, double width, const QString& s, const QFont& font, Qt::Alignment align = Qt::AlignLeft) {
        p_.setFont(font);
        p_.drawText(QRectF(left * scale_, top * scale_, width * scale_, kTextHeight * 2 * scale_),
                    int(align | Qt::AlignTop | Qt::TextDontClip), s);
    }
    void line(double left, double top, double width) {
        p_.drawLine(QPointF(left * scale_, top * scale_), QPointF((left + width) * scale_, top * scale_));
    }

    // Five label/value rows start 41.6 units below the band's top, about 26.4 apart. The country
    // code sits right of the first row, and a rule closes the band at its full height of 181.6.
    void clientBand(const orders::MasterData& c, const OrderFormLabels& l) {
        const double y = kClientBandTop;
        text(321.3, y + 3.8, 75.6 * 2, QStringLiteral("ORVA"), title_);
        const double tops[] = {41.6, 68.0, 94.5, 120.9, 147.4};
        const QString labels[] = {l.customerNumber, l.customerName, l.mail, l.phone, l.fax};
        const QString values[] = {c.clientid, c.clientName, c.responsemail, c.phone, c.fax};
        for (int i = 0; i < 5; ++i) {
            text(7.6, y + tops[i], 200.3, labels[i], bold15_);
            text(227.2, y + tops[i], 250.0, values[i], regular_);
        }
        text(483.8, y + 37.8, 200.0, c.isoCountryCode, regular_);
        line(3.8, y + 181.6, 706.8);
    }

    // y is a top from bandTops. The band holds four label/value rows, then the six lens lines, the
    // options line and the notice, and finally a rule 317.5 below y, inside the 340.2 band height.
    void orderBand(double y, const PrintRow& r, const OrderFormLabels& l) {
        const double tops[] = {7.6, 34.0, 60.5, 86.9};
        const QString labels[] = {l.commission, l.eyeSide, l.fitter, l.exchange};
        const QString values[] = {r.referenceName, r.eyeSide, r.fitter, r.exchange};
        for (int i = 0; i < 4; ++i) {
            text(7.6, y + tops[i], 200.3, labels[i], bold15_);
            text(226.8, y + tops[i], 450.0, values[i], regular_);
        }
        const double lineTops[] = {111.8, 138.3, 164.7, 195.0, 221.4, 247.9, 274.3, 293.2};
        const QString lines[] = {r.lines[0], r.lines[1], r.lines[2], r.lines[3], r.lines[4], r.lines[5], r.options, r.notice};
        for (int i = 0; i < 8; ++i) text(7.6, y + lineTops[i], 400.6, lines[i], regular_);
        line(7.6, y + 317.5, 695.4);
    }

    // Pages are counted from 1, e.g. "2 of 3" on the middle page of three.
    void footer(const QString& clientId, int page, int pages) {
        text(3.8, kFooterTop + 15.1, 200.0, clientId, regular_);
        text(593.4, kFooterTop + 15.1, 110.0, QStringLiteral("%1 of %2").arg(page).arg(pages), regular_);
    }

private:
    QPainter& p_;
    double scale_;
    QFont regular_, bold15_, title_;
};

}  // namespace

// Any count up to the first page's capacity, including zero and negative counts, gives one page.
// The rest is divided by a later page's capacity and rounded up. With two sections per page, five
// orders give 1 + (5 − 2 + 2 − 1) / 2 = 3 pages.
int orderFormPageCount(int orders) {
    const int first = static_cast<int>(bandTops(true).size());
    const int next = static_cast<int>(bandTops(false).size());
    if (orders <= first) return 1;
    return 1 + (orders - first + next - 1) / next;
}

bool paintOrderForm(QPagedPaintDevice& device, const OrderFormData& data) {
    // Set before the painter begins, so the first page already has A4 and the margins the
    // constants assume.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Report units are 1/96 inch; the device paints the margins' inside.
    const double scale = device.logicalDpiY() / 96.0;
    FormPainter form(painter, scale);
    const int pages = orderFormPageCount(static_cast<int>(data.rows.size()));
    // Index of the next row to paint; it carries across pages, so each row goes into exactly one
    // band.
    int next = 0;
    for (int page = 1; page <= pages; ++page) {
        // A new page is started only between pages, so no blank page follows the last one.
        if (page > 1) device.newPage();
        if (page == 1) form.clientBand(data.client, data.labels);
        for (double top : bandTops(page == 1)) {
            // When the rows run out, the remaining bands of the last page stay empty.
            if (next >= data.rows.size()) break;
            form.orderBand(top, data.rows[next++], data.labels);
        }
        form.footer(data.client.clientid, page, pages);
    }
    // end() tells whether the device took the pages, and that is the result.
    return painter.end();
}

QString writeOrderFormPdf(const QString& fileName, const OrderFormData& data) {
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed run
    // leaves any earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The writer lives only inside this block, so it is destroyed before the file is
        // committed.
        QPdfWriter pdf(&file);
        // 300 dpi makes the scale in paintOrderForm 3.125.
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("ORVA"));
        pdf.setTitle(QStringLiteral("ORVA"));
        if (!paintOrderForm(pdf, data)) {
            // Discards the temporary file; the fixed text "PDF" becomes the reason the caller
            // receives.
            file.cancelWriting();
            return QStringLiteral("PDF");
        }
    }
    if (!file.commit()) return file.errorString();
    return {};
}

QString printOrderForm(const QString& printerName, const OrderFormData& data) {
    QPrinter printer(QPrinter::HighResolution);
    // Left unset, QPrinter uses the system's default printer.
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    // With an empty name and no usable default printer, the message shows empty quotes.
    if (!printer.isValid()) return QStringLiteral("Drucker \"%1\" nicht verfügbar").arg(printerName);
    printer.setDocName(QStringLiteral("ORVA"));
    // The text names the printer actually used, which for an empty printerName is the default
    // printer.
    if (!paintOrderForm(printer, data)) return QStringLiteral("Drucker \"%1\"").arg(printer.printerName());
    return {};
}

}  // namespace orva::transmission
