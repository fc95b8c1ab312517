// SOAP: any answer body is read or refused without harm; a text we send
// either reaches the reader unchanged or is refused with a reason.
#include <cstddef>
#include <cstdint>

#include <QXmlStreamReader>

#include "fuzz_check.h"
#include "transmission/soap_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva::transmission;
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A truncated answer may name a fault yet count as broken; the client
    // reads only what is well formed, so crashing is all that can go wrong.
    (void)parseSoapResponse(body);

    const QString text(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    SoapCall call{QStringLiteral("urn:orva"), QStringLiteral("urn:orva#Send"), QStringLiteral("Send"),
                  {{QStringLiteral("value"), text, {}}}};
    QString error;
    const QByteArray envelope = soapEnvelope(call, {}, &error);
    if (envelope.isEmpty()) {
        FUZZ_CHECK(!error.isEmpty(), "an envelope refused without a reason");
        return 0;
    }
    QXmlStreamReader reader(envelope);
    QString read;
    bool found = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("value")) {
            read = reader.readElementText();
            found = true;
            break;
        }
    }
    FUZZ_CHECK(found && !reader.hasError(), "the envelope is no XML: " + reader.errorString().toStdString());
    FUZZ_CHECK(read == text, "the text changed on its way through the envelope");
    return 0;
}
