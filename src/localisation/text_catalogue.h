/*
 * Holds the program's fixed table of text ids and German texts, with two compile-time lookups and
 * one runtime lookup over it. Translator::text(TextEntry) looks an entry's id up in the current
 * language file's RESSOURCE section, and answers with the German text when no file is current.
 * Code picks entries with tid, a consteval scan that turns an unknown id into a build error, while
 * findText serves ids that are only known at run time. All three scan the table front to back.
 * Where an id repeats, as EXtx42 does, the earlier entry answers unless the two-argument tid names
 * the German text as well.
 */
#pragma once
// Every message, label and caption text the program sets in code: its text
// id and its German text. The German text is what the fitter sees without a
// language file; a language file replaces it by id (section "RESSOURCE").
// Line breaks stay as the texts were written ("\n\r" in most messages).
//
// Code names a text with tid("id"), which is checked while compiling: an id
// that is not listed here does not build. Ids that carry two German texts
// (the same id was used for a long and a short message) are named with
// tid("id", "German text").

#include <span>
#include <string_view>

namespace orva::localisation {

// Pairs an id with its German text as two views. In the table below, both views point into string
// literals with static storage. An entry copied out of the table (tid returns one by value)
// therefore stays valid for the whole run, and nothing owns or frees it. The type is a literal
// aggregate, which is what lets kTextCatalogue be constexpr and lets tid compare entries during
// compilation. Two entries may share an id. The pair of id and German text is what the
// two-argument tid tells apart, so keep that pair unique when you add a second text under an
// existing id.
struct TextEntry {
    // Key of the text in the language file, in tid and in findText. Every lookup shown here
    // matches it exactly and case-sensitively, blanks included. For example, the entry "
    // _t_err_noCostumerIDFound" is found by tid only when the call spells its leading blank.
    // Renaming an id that code already names with tid breaks the build at each such call. Renaming
    // one that arrives as data makes findText return nullptr for the old spelling without any
    // build error. Keep the id identical across entries that are meant to share one language-file
    // text.
    std::string_view id;
    // Returned unchanged by Translator::Misc when no language file is current, so its embedded CR
    // and LF characters reach the caller exactly as written. It is also the second key of the
    // two-argument tid, compared byte for byte, so any quotation of it there must reproduce
    // escapes and spacing exactly; the EXtx45 text, for instance, starts and ends with a blank.
    // Once a language file is current, Translator::text(TextEntry) returns whatever the file gives
    // for the id, even an empty text, and never falls back to this one. Only text(MessageText)
    // adds that fallback.
    std::string_view german;
};

// clang-format off
inline constexpr TextEntry kTextCatalogue[] = {
    // Start-up and the main window
    {"EXtx22", "Gespeicherte Anpasswerte aus Kundendatei werden eingestellt."},
    {"_ERR_Radius", "Fehler bei den Radien!"},
    {"_t_inf_NoCornea", "Keine verwertbaren Hornhautdaten (KERARAD.DAT fehlt oder der erste Radius ist 0).\n\rEs wird keine Linse vorgeschlagen."},

    // Family and type selection
    {"EXtx23", "Sphärische Linse sinnvoll?"},
    {"EXtx17", "MAC-Linse nicht empfohlen"},
    {"EXtx18", "Torische-Linse nicht empfohlen"},
    {"EXtx19", "Torische-Linse empfohlen"},
    {"_t_err_Confirm", "Bestätigen:"},
    {"EXtx30", "Keratokonus Stadium"},
    {"EXtx4", "KC-Anpassung betätigen"},
    {"_Btn_RefractionLumanox", "Korrektionswert berechnen"},

    // Editing of the family pages
    {"_TEXT_BaseCurve_1", "Ausgewählte Basiskurve liegt außerhalb des Lieferbereichs."},
    {"_TEXT_BaseCurve_2", "Bitte mit unserer Anpassberatung Rücksprache halten."},
    {"EXtx8", "Ausgehend von ZRKC-N"},
    {"EXtx9", "Ausgehend von ZRKC-F"},
    {"EXtx43", "Bei \"r1 zu steil\" d0 verkleinern."},
    {"EXtx44", "r1st zu steil - bitte Optikzone ovaler machen"},
    {"EXtx25", "Typ"},
    {"_t_err_LumanoxLimits", "Rückwärtszone zu steil (r1 oder r1st unter 5,00 mm): die Linse kann so nicht bestellt werden.\n\rBitte Optikzone ovaler machen oder d0 verkleinern."},
    {"_t_inf_LiftOffLimit", "Kleinster Abhebe-Radius erreicht: mit einem kleineren Radius läge die Abhebung unter 0."},
    {"_t_inf_CSPInfo", "Bitte an Spaltlampe beurteilen!\n\rLiegt ausserhalb des\n\rMessbereiches"},
    {"_Label_BevelPE", "d0=4mm  Bevel r=9,75mm/0,6mm breit"},

    // Stored lens record
    {"_t_err_noMoreEss", "Eine Verdantia kann nur noch Nachbestellt werden!\n\rWir empfehlen den Wechsel auf eine Polyra"},

    // Orthokeratology design
    {"EXtx42", "r1 zu klein - Fertigung nicht möglich"},
    {"EXtx42", "r1 zu klein"},
    {"EXtx41", "r1st zu klein"},

    // Soft lens proposal
    {"_TEXT_Tarlo", "Berechnete Linsenwerte liegen außerhalb des Lieferbereichs.\n\rLinse nicht herstellbar! Bitte Rücksprache mit der Anpassberatung!"},

    // Spectacle refraction dialog
    {"_AppRefracCaption", "Berechnung einer Anpasscontactlinse über die Brillenrefraktion"},
    {"_AppRefracCaption1", "Berechnung einer  endgültigen Contactlinse über die Brillenrefraktion"},
    {"_Btn_Order", "Anpasslinse\n\ranzeigen und bestellen"},
    {"_Btn_Order1", "Endgültige Linse\n\ranzeigen und bestellen"},
    {"_Btn_Clear", "Eingabefelder\n\rzurücksetzen"},
    {"_Btn_Back", "Zurück"},
    {"_Label_SPH", "sph"},
    {"_Label_CYL", "cyl"},
    {"_Label_AXIS", "Achse"},
    {"_Label_HSA", "HSA"},
    {"_Label_PRS", "Prisma"},
    {"_Label_ADD", "Addition"},
    {"_Label_TRL", "TRL"},
    {"_ERR_OutOfRange", "Datenfeld (%s) ausserhalb des zulässigen Bereichs !...\n\r(von %f bis %f)"},
    {"_Label_ShowHSA", "HSA0-Werte anzeigen"},
    {"_TEXT_Input", "Eingaben fehlen"},
    {"_ERR_DUVEXNotDoAble", "Erwartete Stabilisation für DUVEX nicht sinnvoll.\n\rBitte Rücksprache mit Anpassberatung!"},
    {"_ERR_NoValueSet", "Datenwert (%s) fehlt !..."},
    {"_t_inf_MacRTChange", "Wir empfehlen eine RT! Wollen Sie dennoch bei einer MAC bleiben?"},
    {"_LABEL_SoftRFData", "Eingestellte Rückflächendaten :"},
    {"_Label_BRef", "Brillenrefraktion"},
    {"_Label_Multifocal", "Zusatzangaben für multifokale Contactlinsen"},
    {"_Label_Order", "Ergänzende Bestellwerte"},
    {"_Label_PrsTyp", "Prismentyp"},
    {"_Label_classic", "\"Classic\""},
    {"_Label_PRSSelect", "Prismatische ACL fertigen"},
    {"_Label_PLYSelect", "PolyRA"},
    {"_Label_DayVia", "dayVIA"},
    {"_Label_MyProfilLabel", "Wirkprofil"},
    {"_Label_DUVSelect", "DUVEX"},
    {"_Label_Profile", "Profil"},
    {"_Label_FZD", "FZD"},
    {"_Label_STK", "Stutzkante"},
    {"_Label_STKH", "STK Höhe"},
    {"_Label_dptfl", "F´v fl"},
    {"_Label_dptst", "F´v st"},
    {"_Label_ag", "Ag"},
    {"_Label_Material", "Material"},
    {"_t_err_NoMasterData", "Sie haben keine vollständigen Stammdaten angegeben!"},

    // Soft-lens refraction dialog
    {"_AppWLForm", "Berechnung einer endgültigen Weichlinse über die Brillenrefraktion"},
    {"_TYPBox_Text", "Bitte wählen..."},
    {"_TEXT_Diameter_1", "Berechneter Gesamtdurchmesser liegt außerhalb des zulässigen Lieferbereichs"},
    {"_TEXT_Diameter_2", "Bitte mit unserer Anpassberatung Rücksprache halten"},
    {"_Label_nwz", "NWZ."},
    {"_Label_add", "Addition"},
    {"_Label_Cyl", "cyl"},
    {"_Label_VISUS", "Visus"},
    {"_Label_dg", "TØ"},
    {"_Label_Typ", "CL-Typ"},
    {"_Label_Toleranz", "Toleranz"},
    {"_Label_Inklination", "Inkl."},
    {"_Label_CSP", "CSP"},
    {"_Label_Step1", "1. Schritt"},
    {"_Label_Step1Text", "Stärkenberechnung der TARLO"},
    {"_Label_Step2", "2. Schritt"},
    {"_Label_Step2Text", "Überrefraktion über TARLO-TS"},
    {"_Label_OverRefraction", "Überrefraktion"},
    {"_Label_TarloNote", "* wenn keine Tarlo-TS eingesetzt wurde\n\r  Inklination annehmen "},
    {"_Hint_MLSPH", "Hinterlegt ist die letzte bestellte Tarlo-TS"},

    // Final lens calculation and the orthokeratology refraction
    {"EXtx39", "Pathologische Hornhaut? lumaNox nicht empfohlen."},
    {"_t_inf_LumanoxINFO", "Bitte geben sie alle Werte an!"},
    {"_Label_Korrektionswert", "Korrrektionswert"},
    {"_Label_KorrektionswertGeaendert", "Korrektionswert geändert"},
    {"_Label_WerteNichtGemessen", "Werte nicht gemessen"},
    {"_Label_KorrektionswertBegrenzt", "Korrektionswert auf -4,5 begrenzt"},
    {"_Label_KorrekturVorsicht", "Vorsicht Korrektur über -4,5 dpt"},
    {"_t_err_LumanoxAstigmatism", "Astigmatismus zu hoch! Ortho-K nicht empfohlen.\nKontaktieren Sie das Service-Center\n"},
    {"EXtx45", " nicht möglich  r1steil zu klein "},

    // Refraction calculation
    {"_CONFIRM_RestAstig", "Die Berechnung ergibt eine VPT (Restzylinder von -%f dpt). \n\rBei ACL-Bestellung bitte Prisma auswählen."},

    // Order parameter list
    {"_LABEL_ACLSolvane", "Blister"},
    {"_LABEL_ACL", "ACL"},
    {"_LABEL_OhneR", "o.R."},
    {"_LABEL_MitR", "m.R."},

    // Order list
    {"_t_err_noDataFound", "Kein entsprechenden Datensatz gefunden !..."},
    {"_t_inf_Notice", "Geben Sie hier bitte Ihren gewünschten Bemerkungstext (z.B. Liefertermin) zur Bestellposition ein:"},
    {"_t_inf_refernce", "Geben Sie hier bitte Ihren gewünschten Kommissionnamen zur Bestellposition ein:"},
    {"_t_Info_ConfirmDelete", "Wollen Sie den Datensatz wirklich löschen?"},
    {"_t_inf_Duplicate2", "Es können nur einzelne Bestellungen dupliziert werden!"},
    {"_t_inf_Duplicate", "Bitte setzen Sie einen Haken bei Aktiv, um diese Bestellung zu duplizieren."},
    {"_t_lab_Ltv", "Normal"},
    {"_t_lab_SelectedFitter", "Bitte auswählen"},
    {"_t_lab_withExchange", "m.R."},
    {"_t_lab_status", "Bestellt am %s via %s"},

    // Order dialogs
    {"_Btn_With", "Mit Rückgabe"},
    {"_Btn_Without", "Ohne Rückgabe"},
    {"_Btn_Acl1", "ACL"},
    {"_Btn_Acl2", "Anpassblister"},
    {"_Label_OrderV", "Bestellwerte :"},
    {"_Label_Atelier", "Bei Atelierlinsen nur\n\rohne Rückgabe möglich !"},
    {"_Label_Fitter", "Anpasser :"},
    {"_Btn_AddToList", "Anpasslinse auf\n\rBestellliste setzen"},
    {"_Btn_AddToList1", "Endgültige Linse auf\n\rBestellliste setzen"},
    {"_AppValueCaption", "Bestelldaten der Anpasscontactlinse"},
    {"_AppValue1Caption", "Bestelldaten der endgültigen Contactlinse"},
    {"_LABEL_LumanoxMaterialR", "rot"},
    {"_LABEL_LumanoxMaterialL", "gelb"},
    {"_CONFIRM_AclSoftLenses", "ACL für weiche Contactlinsen nur in Verbindung mit vereinbartem Abnahmekontigent möglich!"},
    {"_ERR_OrvaDBEdit", "FEHLER >>> Konnte Daten in der Datenbank nicht ändern !..."},
    {"_ERR_OrvaDBAppend", "FEHLER >>> Konnte Daten nicht in die Datenbank einfügen !..."},

    // Master data
    {"_t_dat_done", "Die Daten wurden übernommen!"},
    {"_t_dat_failed", "Die Daten konnten nicht übernommen werden!"},

    // Sending orders and files
    {"_t_inf_NoLens", "Sie haben keine Bestellung ausgewählt!"},
    {"_t_inf_MasterData", "Bitte die Kundennummer in den Stammdaten überprüfen!! Die Bestellung kann so nicht übertragen werde! "},
    {"_t_inf_SendCorrect", "Ihre Bestellung wurde erfolgreich übertragen!"},
    {"_t_inf_SendProgress", "Bestellung %s von %s: %s"},
    {"_t_inf_SendUpload", "Die Bestellung wird übertragen ..."},
    // The id carries a leading blank; INI readers trim keys, so a language
    // file finds it under "_t_err_noCostumerIDFound".
    {" _t_err_noCostumerIDFound", "Bitte geben Sie ihre Kundennummer in \n\r --> Einstellungen --> Stammdaten \n\r ein!  Vielen Dank"},

    // Printed order form
    {"_t_err_NoActivOrder", "Sie haben keine Bestellung ausgewählt!"},
    {"_t_err_noDefault", "Keine Default-Formatstrings zur Druckausgabe definiert !..."},
    {"_TEXT_ClientCustomerID", "Kundennummer:"},
    {"_TEXT_ClientCustomerName", "Kundenname:"},
    {"_TEXT_ClientMail", "EMail:"},
    {"_TEXT_ClientPhone", "Telefon:"},
    {"_TEXT_ClientFax", "Fax:"},
    {"_TEXT_PrintName", "Kommission:"},
    {"_TEXT_PrintEyeSide", "Seite:"},
    {"_TEXT_PrintFitter", "Anpasser:"},
    {"_TEXT_PrintExchange", "Rückgabe:"},

    // Updates and the usage agreement
    {"_t_Update_urgent", "Ihre ORVA Version entspricht nicht der aktuellen Talen Version! "},
    {"_t_Update_urgent_inst_Version", "Installierte Version: "},
    {"_t_Update_urgent_act_Version", "Aktuelle Version: "},
    {"_t_Update_done", "Ihre ORVA Version ist aktuell! "},
    {"_APPFormAgreement", "Nutzungsvereinbarung"},
    {"_Annehmen", "Annehmen"},
    {"_Ablehnen", "Ablehnen"},
    // Follows the banner's full address and a blank.
    {"_t_inf_BannerMissing", "ist nicht vorhanden"},

    // Messages this workstation adds where the original failed silently or
    // crashed. "%s" stands for what the code puts in.
    {"_ERR_HandOverFile", "Die Übergabedatei \"%s\" kann nicht gelesen werden: %s"},
    {"_ERR_FileWrite", "Die Datei \"%s\" kann nicht geschrieben werden: %s"},
    {"_ERR_ContourProgram", "Das Konturprogramm \"%s\" kann nicht gestartet werden: %s"},
    {"_ERR_ContourFeedback", "Die Antwort des Konturprogramms \"%s\" kann nicht gelesen werden: %s"},
    {"_ERR_ContourFeedbackNumber", "Die Antwort des Konturprogramms \"%s\" beginnt nicht mit einer ganzen Zahl."},
    {"_ERR_RefractionRadius", "Die Radien von Hornhaut und Linse müssen angegeben sein; die Stärke kann nicht berechnet werden."},
    {"_ERR_DBPath", "Kein Datenbankpfad konfiguriert"},
    {"_ERR_DBDriver", "Datenbanktreiber nicht verfügbar"},
    {"_ERR_DBSchema", "Datenbankschema nicht gefunden: %s"},
    {"_ERR_DBColumn", "Ungültiger Spaltenname in TEMPLATEID: %s"},
    {"_ERR_DBClosed", "Fehler bei der Datenbankconnection"},
    {"_ERR_DBConnection", "Fehler bei der Datenbankconnection: %s"},
    {"_ERR_DBRead", "Die Datenbankdatei %s kann nicht gelesen werden: %s"},
    {"_ERR_DBFolder", "Der Datenbankordner %s kann nicht angelegt werden"},
    {"_ERR_DBNoOrders", "Die Datenbank %s enthält keine Bestellliste (OrderItems)"},
    {"_ERR_DBReadOnly", "Die Bestelldatenbank %s ist schreibgeschützt: Bestellungen können angezeigt, aber nicht geändert werden."},
    {"_ERR_SendClaimLost", "Bestellung %s wird inzwischen an einem anderen Arbeitsplatz gesendet; dieser Lauf sendet nichts."},
    {"_ERR_SendNotMarked", "Der Hersteller hat die Bestellung erhalten, sie konnte aber nicht als gesendet markiert werden: %s\n\rSie steht als \"übertragen, nicht bestätigt\" in der Liste; bitte nicht noch einmal senden."},
    {"_t_qst_SendAgain", "Bestellung %s wurde %s an den Hersteller übertragen, aber nicht bestätigt: der Hersteller hat sie möglicherweise schon.\n\rTrotzdem noch einmal senden?"},
    {"_ERR_ServiceCancelled", "Die Übertragung an %s wurde abgebrochen."},
    {"_t_inf_SendBusy", "Diese Bestellungen werden gerade an einem anderen Arbeitsplatz gesendet: %s"},
    {"_t_inf_SendUnconfirmed", "Ob der Hersteller die Bestellung erhalten hat, ist nicht sicher. Sie steht als \"übertragen, nicht bestätigt\" in der Liste; vor einem neuen Senden wird gefragt."},
    {"_ERR_OrderColumn", "Die Bestellliste hat keine Spalte %s"},
    {"_ERR_OrderInsert", "Neue Bestellung ohne ID"},
    {"_ERR_NoOrderview", "Für den Linsentyp %s ist keine Bestellvorlage hinterlegt."},
    {"_ERR_OrderTooLong", "Zu viele Bestellwerte für eine Bestellposition"},
    {"_ERR_OrderValue", "Bestellwert %s ist keine gültige Zahl: \"%s\""},
    {"_ERR_OrderValueGrid", "Bestellwert %s liegt nicht im Raster %s: \"%s\""},
    {"_ERR_NoLens", "Keine Linse zum Bestellen ausgewählt."},
    {"_ERR_OrderFile", "Die Bestelldatei \"%s\" wurde nicht geschrieben: %s"},
    {"_ERR_ServiceAddress", "Keine Adresse für den Dienst %s konfiguriert (ORVA.INI, Abschnitt ORDERSERVICE)."},
    {"_ERR_ServiceConnection", "Keine Verbindung zu %s: %s"},
    {"_ERR_ServiceHttp", "%s antwortet mit dem HTTP-Status %s."},
    {"_ERR_ServiceFault", "Der Dienst meldet einen Fehler: %s"},
    {"_ERR_ServiceAnswer", "Die Antwort von %s ist keine gültige SOAP-Antwort."},
    {"_ERR_ServiceTimeout", "%s antwortet nicht innerhalb von %s Sekunden."},
    {"_ERR_FileRead", "Die Datei \"%s\" kann nicht gelesen werden: %s"},
    {"_ERR_PrintForm", "Das Bestellformular konnte nicht ausgegeben werden: %s"},
    {"_ERR_LensRecord", "Die gespeicherten Linsendaten sind unvollständig oder fehlerhaft und werden nicht übernommen (%s)."},
    {"_ERR_HandOverValue", "Unplausible Werte in \"%s\" wurden nicht übernommen:\n%s"},
    {"_ERR_TextCharacter", "%s enthält das Zeichen U+%s, das nicht gespeichert oder gesendet werden kann: \"%s\""},
    {"_ERR_ServiceText", "%s wird nicht gesendet: %s"},
    {"_TEXT_NotFound", "nicht gefunden"},
    {"_CONFIRM_UsageAgreement", "Nutzungsvereinbarung (%s) annehmen?"},
    {"_TEXT_DerivationZRKCI", "Ausgehend von ZRKC-I"},
    // Captions of the message boxes by their icon; questions take "_t_err_Confirm".
    {"_TEXT_BoxInformation", "Information"},
    {"_TEXT_BoxWarning", "Warnung"},
    {"_TEXT_BoxError", "Fehler"},
    {"_TEXT_EyeRight", "Rechtes Auge (R)"},
    {"_TEXT_EyeLeft", "Linkes Auge (L)"},
    {"_TEXT_EyeUnknown", "Auge unbekannt"},

    // The lens on the eye: the computed fluorescein picture and the clearance profile
    {"_Label_FluoFlatMark", "flach"},
    {"_Label_FluoFlatMeridian", "Flacher Meridian"},
    {"_Label_FluoSteepMeridian", "Steiler Meridian"},
    {"_Label_FluoClearance", "Zentrum %s · Periph. %s · Rand %s µm"},
    {"_Label_FluoModelOnly", "Tränenfilm auf dem Augenmodell berechnet: keine gemessenen Hornhauthöhen"},
    {"_Label_FluoModelFrom", "Ab %s mm vom Zentrum (gepunkteter Kreis) steht das Augenmodell für gemessene Höhen"},
    {"_Label_FluoNoPicture", "Kein Fluobild: die Linsendaten ergeben keine Linse"},
    {"_Label_FluoCentralTouch", "Zentrale Auflage Ø %s mm (Tränenfilm %s µm)"},
    {"_Label_FluoNoCentralTouch", "Keine zentrale Auflage"},
    {"_Label_FluoReservoir", "Tränenreservoir bis %s µm"},
    {"_Label_FluoComputed", "Berechnetes Fluobild der aktuellen Linse"},
    {"_Label_FluoPhoto", "Beispielfoto"},
    {"_t_err_UpdateCheck", "Die Prüfung auf Updates ist fehlgeschlagen: %s"},
    {"_ERR_UpdateAddress", "Keine Adresse für den Update-Server konfiguriert (ORVA.INI, Abschnitt UPDATESERVER)."},
    // The file service's outcome, as the maker words it; the reason follows.
    {"_t_err_FileUpload", "Der FileUpload war nicht erfolgreich!"},
    {"_t_inf_FileUpload", "Erfolgreicher FileUpload!"},
    {"_t_inf_FileUploadProgress", "Die Datei wird übertragen ..."},
    {"_Btn_Cancel", "Abbrechen"},
    // A text that cannot be stored or sent; the first "%s" names what holds it.
    {"_t_err_NotWindows1252", "%s enthält das Zeichen \"%s\" (U+%s), das es im Zeichensatz Windows-1252 des Herstellers nicht gibt: \"%s\""},
    {"_t_err_NotANumber", "%s ist keine Zahl: \"%s\""},
    {"_t_err_OrderValue", "%s: %s"},
    {"_ERR_RecordNoNumber", "Feld %s hat keinen Zahlenwert (%s)"},
    {"_ERR_LineNoNumber", "Zeile %s hat keinen Zahlenwert (%s)"},
    {"_ERR_FileOpen", "Die Datei \"%s\" kann nicht geöffnet werden."},
    {"_t_txt_OrderName", "Bestellung %s (Kommission \"%s\", Auge %s)"},
    {"_t_txt_TheMessage", "Die Nachricht"},
    {"_t_txt_TheText", "Der Text"},
    {"_t_txt_TheField", "Das Feld %s"},
    {"_t_txt_TheFitter", "Der Anpasser"},
    {"_t_txt_TheValue", "Der Wert %s"},
    // Why a stored lens record is refused; "%s" takes the field number and its text.
    {"_ERR_RecordFieldCount", "nur %s von 36 Feldern"},
    {"_ERR_RecordNotRigid", "keine formstabile Linse"},
    {"_ERR_RecordFamily", "unbekannte Linsenfamilie \"%s\""},
    {"_ERR_RecordTypeField", "Typfeld \"%s\""},
    {"_ERR_RecordHintField", "Hinweisfeld \"%s\""},
    {"_ERR_RecordNumber", "Feld %s \"%s\" ist keine Zahl"},
    {"_ERR_RecordKcCode", "Feld %s \"%s\" ist kein Keratokonus-Code"},
    {"_ERR_RecordOriginCode", "Feld %s \"%s\" ist kein Herkunfts-Code"},
    {"_ERR_RecordLayout", "Familie \"%s\" passt nicht zum Aufbau des Datensatzes (Feld %s \"%s\")"},
    {"_ERR_RecordImpossible", "Feld %s \"%s\" ist als %s unmöglich"},
    {"_TEXT_Radius", "Radius"},
    {"_TEXT_Diameter", "Durchmesser"},
    {"_TEXT_AsValue", "AS-Wert"},
    {"_TEXT_Power", "Wirkung"},
    {"_TEXT_TypeNumber", "Typ"},
    {"_TEXT_Value", "Wert"},
    {"_TEXT_Sphere", "Sphäre"},
    {"_TEXT_Cylinder", "Zylinder"},
    {"_TEXT_VertexDistance", "HSA"},
    {"_TEXT_Axis", "Achse"},
    {"_TEXT_Correction", "Korrektionswert"},
};
// clang-format on

inline std::span<const TextEntry> textCatalogue() { return kTextCatalogue; }

// The entry of an id; the first one when the id carries several texts.
consteval TextEntry tid(std::string_view id) {
    // Runs only during compilation because the function is consteval, so a tid call costs nothing
    // at run time. It yields a copy of the entry whose views still point into the table. The scan
    // stops at the first id match, which is why the one-argument form of a duplicated id gives the
    // earlier text. For example, tid("EXtx42") yields the entry whose German text ends in
    // "Fertigung nicht möglich", never the later short "r1 zu klein". Adding a new entry under an
    // existing id therefore never changes what existing one-argument calls return, as long as it
    // goes after the first.
    for (const auto& e : kTextCatalogue) {
        // This is string_view equality, so it is exact and case-sensitive. tid("extx42"), or the
        // customer-id entry without its leading blank, matches nothing and ends at the throw
        // below. Only the id is compared here, so this overload cannot tell apart entries that
        // share an id. Use the two-argument form to reach any entry but the first.
        if (e.id == id) return e;
    }
    // Reached only when no entry matched. A consteval call must be a constant expression, and a
    // throw cannot be part of one, so reaching this line makes that call ill-formed and the build
    // stops there. The exception is never thrown in a running program. This is the whole mechanism
    // behind the compile-time check. If the function were only constexpr, a call evaluated at run
    // time would throw here instead of failing the build.
    throw "unknown text id: add it to the text catalogue";
}

// The entry of an id with this German text.
consteval TextEntry tid(std::string_view id, std::string_view german) {
    // Works like the one-argument overload, scanning front to back during compilation, and is
    // needed for ids that carry more than one German text. tid("EXtx42", "r1 zu klein") yields the
    // second EXtx42 entry, while tid("EXtx42") would yield the first. Both entries share one
    // language-file key, so once a file is current both translate to the same file text. Their
    // German texts only make a difference while no language file is current.
    for (const auto& e : kTextCatalogue) {
        // Both parts must match. The German string is compared byte for byte, so a text with
        // embedded line-break escapes, doubled blanks (as in _AppRefracCaption1) or umlauts must
        // be copied exactly as it stands in the table. Any difference, even a single blank, sends
        // the scan on to the throw below. If the same pair appeared twice in the table, the first
        // occurrence would answer.
        if (e.id == id && e.german == german) return e;
    }
    // As with the one-argument form, this is only reachable during compilation, so a wrong id or a
    // German text that differs from the table stops the build at that call. The message does not
    // say which of the two parts failed to match. Checking the id alone with the one-argument form
    // narrows it down.
    throw "unknown text id or German text: add it to the text catalogue";
}

// Runtime lookup for ids that arrive as data; nullptr when unknown.
const TextEntry* findText(std::string_view id);

}  // namespace orva::localisation
