#pragma once
// The whole analysis written as one tight C-style routine, with no observer,
// no exception flags and no checks: the floor the engine is measured against.

// Arrays of 361, 361 and 362 doubles. Returns the implied prepayment, or a
// negative number when the analysis ends without one.
float plainFullAnalysis(double principal, float statedRate, float months, float requiredYield, double price,
                        double* monthFlow, double* monthEndBalance, double* irrFlows);
