// The extension module _zembranox, one file of bindings a subject. Each takes
// the arguments as python_values reads them, calls the C++ and turns the
// figures back into Python objects. A call of one loan takes microseconds and
// keeps the interpreter lock: giving it up would cost a switch interval to get
// it back whenever another thread is busy. A frame or a large table gives it
// up, a frame looking for Ctrl+C as it goes. The pandas side is the package
// zembranox.
#include "constant_bindings.hpp"
#include "deal_bindings.hpp"
#include "desk_bindings.hpp"
#include "frame_bindings.hpp"
#include "loan_bindings.hpp"
#include "oas_bindings.hpp"
#include "prepay_defaults_bindings.hpp"
#include "price_yield_table_bindings.hpp"
#include "rates_bindings.hpp"
#include "standard_bindings.hpp"

#include "engine/numerics/arithmetic_failure.hpp"
#include "records/loan_figures.hpp"

#include <pybind11/pybind11.h>

#include <exception>

namespace py = pybind11;

PYBIND11_MODULE(_zembranox, module) {
    using namespace zembranox::python;
    module.doc() = "The ZEMBRANOX engine for one loan or a whole frame of loans; see the package zembranox.";
    bindLoan(module);
    bindFrame(module);
    bindDesk(module);
    bindPriceYieldTable(module);
    bindStandard(module);
    bindPrepayDefaults(module);
    bindRates(module);
    bindOas(module);
    bindDeal(module);
    // An overflow in a desk figure is the loan's arithmetic, not the call's.
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const zembranox::engine::ArithmeticFailure& error) {
            PyErr_SetString(PyExc_ArithmeticError, zembranox::records::arithmeticFailureMessage(error.calculation()).c_str());
        }
    });
    bindConstants(module);
}
