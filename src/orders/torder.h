#pragma once
// The order record: what one ordered lens becomes before it is written as a
// row of OrderItems or as an item of the XML order. The layout follows the
// maker's order document, which is why the address and item types carry the
// maker's field names.

#include <QString>

#include <array>
#include <vector>

namespace orva::orders {

struct TXMLConfiguration {
    QString TemplateID;     // column of OrderItems / template id of the maker
    QString selectedValue;  // the formatted value
    QString DATField;       // the parameter name it came from
};

struct TXMLClient {
    QString ClientID, ClientName, responseMail;
};

struct TXMLAdress {
    QString addressID, addressType, clientType, name, name2, street, zip, city, isocountrycode, phone, fax, email;
};

constexpr int kOrderConfigurationSlots = 100;

struct TXMLOrderItem {
    bool active = false;
    QString articleID, articleName, adressID, clientOrderItemID, referenceID, referenceName, deliveryDate;
    std::array<TXMLConfiguration, kOrderConfigurationSlots> ID{};
};

struct TOrder {
    QString catalogID, clientOrderID, catalogName, supplierID, supplierName, generationDate, generationInfo;
    TXMLClient client;
    std::vector<TXMLAdress> addresses;
    std::vector<TXMLOrderItem> items;
};

}  // namespace orva::orders
