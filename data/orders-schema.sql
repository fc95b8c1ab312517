-- The order database. Runs unchanged on SQLite and PostgreSQL; the only
-- difference, the auto-increment key, is the token {AUTO_ID}.
-- Names are unquoted so both engines match them without regard to case.
-- The parameter columns of the orders are added at start-up from the
-- TEMPLATEID section of ORVA.INI, after the columns below.
-- Statements end with a semicolon at the end of a line.

CREATE TABLE OrderItems (
  ID {AUTO_ID},
  ImUser TEXT,
  ImDate TEXT,
  ClientId TEXT,
  ReferenceName TEXT,
  DELIVERYTYPE TEXT,
  CLTYPE TEXT,
  CLGEOM TEXT,
  FITTER TEXT,
  EYESIDE TEXT,
  EXCHANGE TEXT,
  _USAGE TEXT,
  NOTICE TEXT,
  DELIVERYDATE TEXT,
  JUNCTIONDESIGN TEXT,
  THICKNESSREDUCTION TEXT,
  SPECIALGRAVE TEXT,
  PRISM TEXT,
  FRONTOPTICDIAMETER TEXT,
  BORDERLINE TEXT,
  BORDERLINEANGLE TEXT,
  BORDERLINETYPE TEXT,
  VENTILATIONPOSITION TEXT,
  Bestellmedium TEXT,
  generationDate TEXT,
  orderItemStatus BOOLEAN NOT NULL DEFAULT FALSE,
  Aktiv BOOLEAN NOT NULL DEFAULT FALSE,
  Typ TEXT,
  UTyp TEXT
);

CREATE INDEX OrderItemsOpen ON OrderItems (orderItemStatus, Aktiv);

CREATE TABLE anpassd (
  ID {AUTO_ID},
  Anpasser TEXT
);

CREATE TABLE Client (
  clientName TEXT,
  clientid TEXT,
  street TEXT,
  zip TEXT,
  city TEXT,
  isoCountryCode TEXT,
  phone TEXT,
  fax TEXT,
  responsemail TEXT
);

CREATE TABLE Supplier (
  supplierID TEXT,
  supplierName TEXT,
  Port TEXT
);

CREATE TABLE PrintTable (
  header TEXT,
  params1 TEXT,
  params2 TEXT,
  params3 TEXT,
  params4 TEXT,
  params5 TEXT,
  options TEXT,
  fitter TEXT,
  ReferenceName TEXT,
  eyeside TEXT,
  exchange TEXT,
  DeliveryDate TEXT,
  Notice TEXT
);

CREATE TABLE PRINTFORMATDEU (cltyp TEXT, clutyp TEXT, variante TEXT, Header TEXT, Params1 TEXT, Params2 TEXT, Params3 TEXT, Params4 TEXT, Params5 TEXT);
CREATE TABLE PRINTFORMATENG (cltyp TEXT, clutyp TEXT, variante TEXT, Header TEXT, Params1 TEXT, Params2 TEXT, Params3 TEXT, Params4 TEXT, Params5 TEXT);
CREATE TABLE PRINTFORMATITA (cltyp TEXT, clutyp TEXT, variante TEXT, Header TEXT, Params1 TEXT, Params2 TEXT, Params3 TEXT, Params4 TEXT, Params5 TEXT);
CREATE TABLE PRINTFORMATESN (cltyp TEXT, clutyp TEXT, variante TEXT, Header TEXT, Params1 TEXT, Params2 TEXT, Params3 TEXT, Params4 TEXT, Params5 TEXT);
CREATE TABLE PRINTFORMATPLK (cltyp TEXT, clutyp TEXT, variante TEXT, Header TEXT, Params1 TEXT, Params2 TEXT, Params3 TEXT, Params4 TEXT, Params5 TEXT);
