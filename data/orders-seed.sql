-- Seed rows of a new installation. Runs on SQLite and PostgreSQL.
-- The customer number 123400 is the placeholder of a new installation
-- and counts as no customer number.

INSERT INTO Client (clientName, clientid, street, zip, city, isoCountryCode, phone, fax, responsemail) VALUES ('', '123400', '', '', '', 'DE', '', '', '');
INSERT INTO Supplier (supplierID, supplierName, Port) VALUES ('ORVA', 'ORVA', 'IE');

-- print formats, DEU
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1] d0 [D0]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL] F st [DPTST] cyl [CYL] A [AXIS]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1]', '', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1]', 'r1 [R1FL] r2 [R2FL] r1st [R1ST] r2st [R2ST]', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [PRISM]');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1] d2 [D2]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL]', '[MATERIAL]');
INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', 'r0 [R0] dg [DG] d0 [D0]', 'sph [SPH] cyl [CYL] A [AXIS]', 'CSP [CSP]', '', '[MATERIAL] [ADDITION] [NWZ]');

-- print formats, ENG
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1] d0 [D0]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL] F st [DPTST] cyl [CYL] A [AXIS]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1]', '', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1]', 'r1 [R1FL] r2 [R2FL] r1st [R1ST] r2st [R2ST]', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [PRISM]');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1] d2 [D2]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL]', '[MATERIAL]');
INSERT INTO PRINTFORMATENG (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', 'r0 [R0] dg [DG] d0 [D0]', 'sph [SPH] cyl [CYL] A [AXIS]', 'CSP [CSP]', '', '[MATERIAL] [ADDITION] [NWZ]');

-- print formats, ITA
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1] d0 [D0]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL] F st [DPTST] cyl [CYL] A [AXIS]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1]', '', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1]', 'r1 [R1FL] r2 [R2FL] r1st [R1ST] r2st [R2ST]', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [PRISM]');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1] d2 [D2]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL]', '[MATERIAL]');
INSERT INTO PRINTFORMATITA (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', 'r0 [R0] dg [DG] d0 [D0]', 'sph [SPH] cyl [CYL] A [AXIS]', 'CSP [CSP]', '', '[MATERIAL] [ADDITION] [NWZ]');

-- print formats, ESN
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1] d0 [D0]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL] F st [DPTST] cyl [CYL] A [AXIS]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1]', '', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1]', 'r1 [R1FL] r2 [R2FL] r1st [R1ST] r2st [R2ST]', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [PRISM]');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1] d2 [D2]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL]', '[MATERIAL]');
INSERT INTO PRINTFORMATESN (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', 'r0 [R0] dg [DG] d0 [D0]', 'sph [SPH] cyl [CYL] A [AXIS]', 'CSP [CSP]', '', '[MATERIAL] [ADDITION] [NWZ]');

-- print formats, PLK
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('DEF*', 'DEF*', 'DEF*', '[CLTYPE] [CLGEOM] [DELIVERYTYPE]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1] d0 [D0]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL] F st [DPTST] cyl [CYL] A [AXIS]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('ORBEX', 'DEF*', 'BASIS', 'ORBEX [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'AS [EPS] AS1 [EPS1]', '', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [ADDITION] [PRISM]');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('KOVA', 'DEF*', 'BASIS', 'KOVA [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1]', 'r1 [R1FL] r2 [R2FL] r1st [R1ST] r2st [R2ST]', 'F [DPTFL] F st [DPTST]', '[MATERIAL] [PRISM]');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('lumaNox', 'DEF*', 'BASIS', 'lumaNox [CLGEOM]', 'r0 [R0] r0st [R0ST] dg [DG]', 'd0 [D0] d1 [D1] d2 [D2]', 'r1 [R1FL] r2 [R2FL] r3 [R3FL] oval [OVDI]', 'F [DPTFL]', '[MATERIAL]');
INSERT INTO PRINTFORMATPLK (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) VALUES ('T-WAVE', 'DEF*', 'BASIS', 'T-WAVE [CLGEOM]', 'r0 [R0] dg [DG] d0 [D0]', 'sph [SPH] cyl [CYL] A [AXIS]', 'CSP [CSP]', '', '[MATERIAL] [ADDITION] [NWZ]');
