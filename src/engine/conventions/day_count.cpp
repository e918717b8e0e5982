#include "engine/conventions/day_count.hpp"

#include <algorithm>

namespace zembranox::engine {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValidDate(const Date& date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) return false;
    return date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

int days360(const Date& from, const Date& to) {
    int d1 = from.day;
    int d2 = to.day;
    if (from.month == 2 && d1 == daysInMonth(from.year, 2)) d1 = 30;
    if (d1 == 31) d1 = 30;
    if (d1 == 30 && d2 == 31) d2 = 30;
    const int days = 360 * (to.year - from.year) + 30 * (to.month - from.month) + (d2 - d1);
    return std::max(days, 0);
}

Date firstOfMonth(const Date& date) { return {date.year, date.month, 1}; }

Date addMonths(const Date& date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return {year, month, std::min(date.day, daysInMonth(year, month))};
}

int monthsBetween(const Date& from, const Date& to) {
    return (to.year - from.year) * 12 + (to.month - from.month);
}

}  // namespace zembranox::engine
