#pragma once
#include <string>

// Small inventories for the report tests. Result fields are set directly (the reports only
// print what a calculation stored), so each printed figure can be worked out by hand.
namespace sorrelby::test::fixtures {

// Planar intercept, one plot, no 3-inch-plus species, single-plot statistics (empty).
inline const std::string kPlanarOnePlot = R"sql(
UPDATE InventoryArea SET LocationName = 'Ash Flat', Organization = 'North Zone', InventoryBy = 'R. Pell',
  InventoryDate = '2024-05-07', Acres = 40, TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35,
  LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20,
  Species1 = 202, Species1Text = 'Douglas-fir', SpeciesPercent1 = 60, Species1DBH = 14,
  Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 0, Species2DBH = 0,
  Species3 = NULL, Species3Text = '    ', SpeciesPercent3 = 0, Species3DBH = 0,
  AgeClass = 3, AgeClassText = 'Slash 1 to 3 years old', NeedlesRetainedPercent = 60,
  TPABrk1 = 0.12, TPABrk2 = 0.5, TPABrk3 = 1.25, TPABrk4 = 2, TPABrk5 = 0, TPABrk6 = 3.456, TPABrk7 = 0,
  DuffDepthAvg = 1.3, FuelBedDepthAvg = 5.333, tpaneedles = 0.8, tpatotal = 7.326,
  TPA3PlusSound = 5.456, TPA3PlusRotten = 0;
INSERT INTO Plot (ID, PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, DuffDepth2,
  ParticleCount0_25, ParticleCount25_1, ParticleCount1_3,
  TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, DuffDepthAvg, FuelBedDepthAvg)
  VALUES (1, 1, 15, 2, 4, 6, 1.25, 0, 10, 0, 3, 0.12, 0.5, 1.25, 2, 0, 3.456, 0, 1.3, 5.333);
INSERT INTO Material3Plus (PlotID) VALUES (1);
INSERT INTO Material3Plus (PlotID) VALUES (1);
INSERT INTO Material3Plus (PlotID) VALUES (1);
INSERT INTO Material3Plus (PlotID) VALUES (1);
)sql";

// Planar intercept, three plots, two species in the 3-inch-plus lines (one line cleared to
// blanks, one never given a species), statistics of every kind, a non-ASCII organization.
inline const std::string kPlanarThreePlots = R"sql(
UPDATE InventoryArea SET LocationName = 'Bear Creek Unit 4', Organization = 'Forêt Nord', InventoryBy = 'J. Alder',
  InventoryDate = '2026-08-14', Acres = 120, TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35,
  LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20,
  Species1 = 202, Species1Text = 'Douglas-fir', SpeciesPercent1 = 60, Species1DBH = 14,
  Species2 = 122, Species2Text = 'ponderosa pine', SpeciesPercent2 = 30, Species2DBH = 18,
  Species3 = NULL, Species3Text = '    ', SpeciesPercent3 = 0, Species3DBH = 0,
  AgeClass = 2, AgeClassText = 'Slash less than 1 year old', NeedlesRetainedPercent = 100,
  Notes = 'Logs over 20^ were rare.',
  TPABrk1 = 0.2, TPABrk2 = 0.4, TPABrk3 = 0.6, TPABrk4 = 1, TPABrk5 = 0.6667, TPABrk6 = 1.3333, TPABrk7 = 1.3333,
  DuffDepthAvg = 1, FuelBedDepthAvg = 3, TPA3PlusSound = 3.0, TPA3PlusRotten = 1.3333,
  StdTPABrk1 = 0.1, StdTPABrk2 = 0.2, StdTPABrk3 = 0.3, StdTPABrk4 = 1, StdTPABrk5 = 1.1547, StdTPABrk6 = 1.5275,
  StdTPABrk7 = 2.3094, stdtottpa0to3 = 0.6, stdtottpa3plus = 5.0332, stdtottpaplot = 4.7014, StdDuffDepth = 0.5,
  StdFuelBedDepth = 1,
  SerrTPABrk1 = 0.0577, SerrTPABrk2 = 0.1155, SerrTPABrk3 = 0.1732, SerrTPABrk4 = 0.5774, SerrTPABrk5 = 0.6667,
  SerrTPABrk6 = 0.8819, SerrTPABrk7 = 1.3333, Serrtottpa0to3 = 0.3464, Serrtottpa3plus = 2.9059,
  SerrtottpaPlot = 2.7143, SerrDuffDepth = 0.2887, SerrFuelBedDepth = 0.5774,
  PerrTPABrk1 = 28.87, PerrTPABrk2 = 28.875, PerrTPABrk3 = 28.874, PerrTPABrk4 = 57.74, PerrTPABrk5 = 100,
  PerrTPABrk6 = 66.14, PerrTPABrk7 = 132.29, Perrtottpa0to3 = 28.87, Perrtottpa3plus = 67.06,
  PerrtottpaPlot = 1234.5, PerrDuffDepth = 28.87, PerrFuelBedDepth = 19.25,
  tpaneedles = 0.35, tpatotal = 5.5333;
INSERT INTO Plot (ID, PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, DuffDepth2,
  ParticleCount0_25, ParticleCount25_1, ParticleCount1_3,
  TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES
  (1, 1, 30, 3, 5, 8, 0.4, 2.1, 14, 15, 9, 0.1, 0.2, 0.3, 1, 2, 3, 4, 0.5, 2),
  (2, 2, 35, 5, 2, 3, 0.5, 1.2, 60, 22, 1, 0.2, 0.4, 0.6, 0, 0, 0, 0, 1, 3),
  (3, 3, 25, 6, 8, NULL, 0.5, NULL, 20, 15, 1, 0.3, 0.6, 0.9, 2, 0, 1, 0, 1.5, 4);
INSERT INTO Material3Plus (PlotID, Species, SpeciesCode, dia1, dia2, dia3, TPABkr4, TPABkr5, TPABkr6, TPABkr7) VALUES
  (1, 'Douglas-fir', 202, 16, 3, 8, 0.5, 1, 1.5, 2),
  (1, 'ponderosa pine', 122, 4, 0, 0, 0.25, 0, 0, 0),
  (1, '     ', 0, 0, 0, 0, NULL, NULL, NULL, NULL),
  (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 'Douglas-fir', 202, 3, 0, 0, 0.1, 0, 0, 0);
INSERT INTO Material3Plus (PlotID, Species, SpeciesCode, dia1, dia2, dia3, dia4, dia5, dia6, dia7, dia8, dia9, dia10,
  dia11, dia12, dia13, dia14, dia15, dia16, dia17, dia18, dia19, dia20, TPABkr4, TPABkr5, TPABkr6, TPABkr7) VALUES
  (3, 'ponderosa pine', 122, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0.15, 0, 0.5, 0);
)sql";

// Photo series, three plots: a label of 16 characters, one of 25 (two-line entry), one of
// exactly 20; empty standard errors and needles; notes long enough to wrap, with a caret,
// braces, a backslash and a non-ASCII letter.
inline const std::string kPhotoThreePlots = R"sql(
UPDATE InventoryArea SET LocationName = 'Elk Meadow', Organization = 'South Zone', InventoryBy = 'K. Tran',
  InventoryDate = '2023-10-02', Acres = 340, LrgeBrk1 = 9, LrgeBrk2 = 20, LrgeBrk3 = 0, InventoryType = 'SB',
  Species1 = 122, Species1Text = 'ponderosa pine', SpeciesPercent1 = 50, Species1DBH = 12,
  NeedlesRetainedPercent = 30,
  Notes = 'Pre-burn fuel check of the east block. Photos were matched by two observers working together; see the 12^ logs {north} and C:\fuel\café notes.',
  TPABrk1 = 0.2, TPABrk2 = 1.1, TPABrk3 = 2.3, TPABrk4 = 3.0333, TPABrk5 = 2.0333, TPABrk6 = 1.2, TPABrk7 = 0,
  DuffDepthAvg = 0.9, FuelBedDepthAvg = 2.5667,
  StdTPABrk1 = 0.1, StdTPABrk2 = 0.5557, StdTPABrk3 = 1.0583, StdTPABrk4 = 2.0429, StdTPABrk5 = 1.9502,
  StdTPABrk6 = 1.25, StdTPABrk7 = 0, stdtottpa0to3 = 1.7, stdtottpa3plus = 5.2, stdtottpaplot = 7,
  StdDuffDepth = 0.36, StdFuelBedDepth = 1.0693,
  PerrTPABrk1 = 28.87, PerrTPABrk2 = 29.17, PerrTPABrk3 = 26.57, PerrTPABrk4 = 38.88, PerrTPABrk5 = 55.38,
  PerrTPABrk6 = 60.14, PerrTPABrk7 = 0, Perrtottpa0to3 = 27.26, Perrtottpa3plus = 48.3, PerrtottpaPlot = 40.96,
  PerrDuffDepth = 23.09, PerrFuelBedDepth = 24.05,
  tpaneedles = NULL, tpatotal = 9.8667;
INSERT INTO Plot (ID, PlotNumber, BookLabel, PhotoLabel, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6,
  TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES
  (1, 1, 'PPLP-2', 'PPLP-2 5C', 0.3, 1.6, 3.2, 4.8, 3.9, 2.5, 0, 1.2, 3.5),
  (2, 2, 'PNW-51 Mixed Conifer', '12-B', 0.2, 1.2, 2.6, 3.4, 2.2, 1.1, 0, 1, 2.8),
  (3, 3, 'ABCDEFGHIJ', 'KLMNOPQRS', 0.1, 0.5, 1.1, 0.9, 0, 0, NULL, 0.5, 1.4);
)sql";

// Photo series, one plot with no photo chosen yet: every value empty; no notes.
inline const std::string kPhotoOnePlot = R"sql(
UPDATE InventoryArea SET LocationName = 'Dry Gulch', Organization = 'South Zone', InventoryBy = 'K. Tran',
  InventoryDate = '2023-10-03', Acres = 12, LrgeBrk1 = 6, LrgeBrk2 = 0, LrgeBrk3 = 0, InventoryType = 'SB';
INSERT INTO Plot (ID, PlotNumber) VALUES (1, 1);
)sql";

// Planar intercept, three plots stored out of their number order, with 3-inch-plus lines
// made out of plot order: a species written in two letter cases (one species), species
// that sort differently with and without regard to case, a line of a plot that is gone
// and a line cleared to blanks (both only in the total), and a class no line of a species
// has a value for.
inline const std::string kPlanarLinesOutOfOrder = R"sql(
UPDATE InventoryArea SET LocationName = 'Cold Spring', Organization = 'North Zone', InventoryBy = 'R. Pell',
  InventoryDate = '2025-09-30', Acres = 25, TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35,
  LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20,
  Species1 = 202, Species1Text = 'Douglas-fir', SpeciesPercent1 = 100, Species1DBH = 14,
  Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 0, Species2DBH = 0,
  Species3 = NULL, Species3Text = '    ', SpeciesPercent3 = 0, Species3DBH = 0,
  AgeClass = 3, AgeClassText = 'Slash 1 to 3 years old', NeedlesRetainedPercent = 60,
  TPABrk1 = 0.1, TPABrk2 = 0.2, TPABrk3 = 0.3, TPABrk4 = 0.5, TPABrk5 = 0.25, TPABrk6 = 0.125, TPABrk7 = 0,
  DuffDepthAvg = 1, FuelBedDepthAvg = 2, tpaneedles = 0.2, tpatotal = 1.475,
  TPA3PlusSound = 0.875, TPA3PlusRotten = 0, StdTPABrk1 = 0.05;
INSERT INTO Plot (ID, PlotNumber, TrnsSlope, FuelBedDepth1, DuffDepth1, ParticleCount0_25,
  TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES
  (1, 3, 10, 2, 0.5, 4, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 1, 2),
  (2, 1, 20, 3, 1.25, 5, 0.2, 0.3, 0.4, 0.5, NULL, 0, 0, 1.5, 2.5),
  (3, 2, 30, 4, 2, 6, 0, 0, 0, 0.6, 0.25, 0, 0, 0.5, 1.5);
INSERT INTO Material3Plus (ID, PlotID, Species, dia1, dia2, TPABkr4, TPABkr5, TPABkr6, TPABkr7) VALUES
  (1, 2, 'Douglas-fir', 10, NULL, 0.5, 0, 0, 0),
  (2, 1, 'aspen', 4, 3.5, 0.125, 0, 0.05, NULL),
  (3, 2, 'DOUGLAS-FIR', 12.5, 3, 0.25, 0.1, 0, 0),
  (4, 9, 'Douglas-fir', 8, NULL, 1, 1, 1, 1),
  (5, 1, '   ', 0, NULL, 0.01, 0.02, 0.03, 0.04),
  (6, 3, 'Aspen', 6, NULL, 0.2, NULL, NULL, NULL),
  (7, 1, 'Douglas-fir', 7.25, 20, 0.115, 0, 0, 0);
)sql";

} // namespace sorrelby::test::fixtures
