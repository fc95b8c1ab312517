#pragma once
// The XML order: the practice, its address and the order items of one send
// run, written as the order file the maker's order service reads: in
// Windows-1252, declared as such. Values are escaped by the XML writer; a
// value with a character the code page lacks is refused with its name.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "localisation/message_text.h"
#include "orders/torder.h"

namespace orva::transmission {

struct TOrderTag {
    QString catalogID, catalogName, clientOrderID, supplierID, supplierName, generationDate, generationInfo;
};
using TClientTag = orders::TXMLClient;
using TAdressTag = orders::TXMLAdress;
using TConfigurationTag = orders::TXMLConfiguration;
using TOrderItemTag = orders::TXMLOrderItem;

// CreateXMLFile's results besides 0.
inline constexpr int kXmlWriteFailed = -1;
inline constexpr int kXmlNoFolder = -2;
inline constexpr int kXmlNoOrder = -3;
inline constexpr int kXmlNoClient = -4;
inline constexpr int kXmlNoAddress = -5;
inline constexpr int kXmlItemWithoutFeature = -6;
inline constexpr int kXmlBadValue = -7;  // a text XML or Windows-1252 cannot carry, or a number that is none

// Nothing when every value of the item can go into the order file, else the
// reason naming the first value that cannot, for the fitter's language.
std::optional<localisation::MessageText> orderItemTextProblem(const TOrderItemTag& item);

class TXMLOrder {
public:
    TXMLOrder() = default;

    void ResetAll();
    void SetClient(const TClientTag& client) { FClient = client; }
    void SetAddress(const TAdressTag& address) { FAddress = address; }
    void SetOrder(const TOrderTag& order) { FOrder = order; }
    int AddToOrder(const TOrderItemTag& item);
    static void ResetRecord(TOrderItemTag& item);

    // Writes the order file through a temporary file; 0 or one of the codes
    // above, with the reason in error(). Nothing is written on failure.
    int CreateXMLFile(const QString& fileName);
    // The document as CreateXMLFile writes it (the two leading lines included),
    // in Windows-1252; empty when a value is outside that code page.
    QByteArray documentText() const;

    const QString& error() const { return FError; }
    // The same reason as a message shows it in the fitter's language.
    const localisation::MessageText& errorText() const { return FErrorText; }
    const std::vector<TOrderItemTag>& orders() const { return Orders; }
    int format() const { return format_; }

    // Called with every non-empty error text.
    std::function<void(const QString&)> OnError;

private:
    void setError(const QString& text);
    void setError(const localisation::MessageText& text);
    // The document; `problem` (when given) gets the first value that cannot go
    // into it as given: the writer would drop the character without a word.
    QByteArray buildDocument(std::optional<localisation::MessageText>* problem) const;

    TOrderTag FOrder;
    TClientTag FClient;
    TAdressTag FAddress;
    std::vector<TOrderItemTag> Orders;
    QString FError;
    localisation::MessageText FErrorText;
    int format_ = 1;
};

}  // namespace orva::transmission
