#pragma once
// The printed order form: A4 portrait, the practice's block at the top, one
// section per order, the customer number and the page count in the footer.
// It is painted with QPainter on any paged device, so the same drawing goes
// to a PDF file, a printer (a CUPS fax queue is a printer) or a preview.

#include <QList>
#include <QString>

#include "orders/master_data.h"
#include "transmission/print_rows.h"

class QPagedPaintDevice;

namespace orva::transmission {

// The nine labels; the window puts in the translated texts.
struct OrderFormLabels {
    QString customerNumber = QStringLiteral("Kundennummer:");
    QString customerName = QStringLiteral("Kundenname:");
    QString mail = QStringLiteral("EMail:");
    QString phone = QStringLiteral("Telefon:");
    QString fax = QStringLiteral("Fax:");
    QString commission = QStringLiteral("Kommission:");
    QString eyeSide = QStringLiteral("Seite:");
    QString fitter = QStringLiteral("Anpasser:");
    QString exchange = QStringLiteral("Rückgabe:");
};

struct OrderFormData {
    orders::MasterData client;
    QList<PrintRow> rows;
    OrderFormLabels labels;
};

// Orders on a page: two sections fit below the practice's block and
// between the page's top and its footer.
int orderFormPageCount(int orders);

// Paints the whole form; the device's page layout is set to A4 with 10 mm
// margins first. False when the device cannot be painted on.
bool paintOrderForm(QPagedPaintDevice& device, const OrderFormData& data);

// The form as a PDF file with searchable text; written through a temporary
// file. An empty error text means success.
QString writeOrderFormPdf(const QString& fileName, const OrderFormData& data);
// The form on the named printer (empty: the default printer).
QString printOrderForm(const QString& printerName, const OrderFormData& data);

}  // namespace orva::transmission
