-- Seed rows of a new installation. Runs on SQLite and PostgreSQL.
-- The customer number 123400 is the placeholder of a new installation
-- and counts as no customer number.

INSERT INTO Client (clientName, clientid, street, zip, city, isoCountryCode, phone, fax, responsemail) VALUES ('', '123400', '', '', '', 'DE', '', '', '');
INSERT INTO Supplier (supplierID, supplierName, Port) VALUES ('ORVA', 'ORVA', 'IE');

-- print formats, DEU
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG] d0 [D0] d1 [D1] d2 [D2]', 'AS [EPS] AS1 [EPS1] AS2 [EPS2] AS3 [EPS3] AS4 [EPS4] Abfl. [EPSS] LOB [LOB] rb [RB] bb [BB]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] r1st [R1ST] r2st [R2ST] r11 [R11] r12 [R12] r13 [R13] r21 [R21] r22 [R22] r23 [R23] r31 [R31] r32 [R32] r33 [R33] oval [OVDI]', 'F [DPTFL] F st [DPTST] sph [SPH] cyl [CYL] A [AXIS] Ag [AG]', '[MATERIAL] [ADDITION] [NWZ] [PRISM] TRL [TRL] CSP [CSP] [REV]');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', '', '', '', '', '');

-- print formats, ENG
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG] d0 [D0] d1 [D1] d2 [D2]', 'AS [EPS] AS1 [EPS1] AS2 [EPS2] AS3 [EPS3] AS4 [EPS4] Abfl. [EPSS] LOB [LOB] rb [RB] bb [BB]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] r1st [R1ST] r2st [R2ST] r11 [R11] r12 [R12] r13 [R13] r21 [R21] r22 [R22] r23 [R23] r31 [R31] r32 [R32] r33 [R33] oval [OVDI]', 'F [DPTFL] F st [DPTST] sph [SPH] cyl [CYL] A [AXIS] Ag [AG]', '[MATERIAL] [ADDITION] [NWZ] [PRISM] TRL [TRL] CSP [CSP] [REV]');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', '', '', '', '', '');

-- print formats, ITA
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG] d0 [D0] d1 [D1] d2 [D2]', 'AS [EPS] AS1 [EPS1] AS2 [EPS2] AS3 [EPS3] AS4 [EPS4] Abfl. [EPSS] LOB [LOB] rb [RB] bb [BB]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] r1st [R1ST] r2st [R2ST] r11 [R11] r12 [R12] r13 [R13] r21 [R21] r22 [R22] r23 [R23] r31 [R31] r32 [R32] r33 [R33] oval [OVDI]', 'F [DPTFL] F st [DPTST] sph [SPH] cyl [CYL] A [AXIS] Ag [AG]', '[MATERIAL] [ADDITION] [NWZ] [PRISM] TRL [TRL] CSP [CSP] [REV]');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', '', '', '', '', '');

-- print formats, ESN
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG] d0 [D0] d1 [D1] d2 [D2]', 'AS [EPS] AS1 [EPS1] AS2 [EPS2] AS3 [EPS3] AS4 [EPS4] Abfl. [EPSS] LOB [LOB] rb [RB] bb [BB]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] r1st [R1ST] r2st [R2ST] r11 [R11] r12 [R12] r13 [R13] r21 [R21] r22 [R22] r23 [R23] r31 [R31] r32 [R32] r33 [R33] oval [OVDI]', 'F [DPTFL] F st [DPTST] sph [SPH] cyl [CYL] A [AXIS] Ag [AG]', '[MATERIAL] [ADDITION] [NWZ] [PRISM] TRL [TRL] CSP [CSP] [REV]');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', '', '', '', '', '');

-- print formats, PLK
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG] d0 [D0] d1 [D1] d2 [D2]', 'AS [EPS] AS1 [EPS1] AS2 [EPS2] AS3 [EPS3] AS4 [EPS4] Abfl. [EPSS] LOB [LOB] rb [RB] bb [BB]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] r1st [R1ST] r2st [R2ST] r11 [R11] r12 [R12] r13 [R13] r21 [R21] r22 [R22] r23 [R23] r31 [R31] r32 [R32] r33 [R33] oval [OVDI]', 'F [DPTFL] F st [DPTST] sph [SPH] cyl [CYL] A [AXIS] Ag [AG]', '[MATERIAL] [ADDITION] [NWZ] [PRISM] TRL [TRL] CSP [CSP] [REV]');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', '', '', '', '', '');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', '', '', '', '', '');
