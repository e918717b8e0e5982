#pragma once
// Calendar dates and the 30/360 day count mortgage securities accrue and
// time their flows on. Whole days are integers; nothing here is rounded.

namespace zembranox::engine {

struct Date {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to the month's last day
    friend bool operator==(const Date&, const Date&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// A real calendar day from year 1 to 9999.
bool isValidDate(const Date& date);

// 30/360 days from `from` to `to`: a start on the last day of February or on
// the 31st counts as the 30th, an end on the 31st counts as the 30th when the
// start does; never below 0.
int days360(const Date& from, const Date& to);

// The first of the date's month, and the same day `months` months on (the
// month's last day where it is shorter).
Date firstOfMonth(const Date& date);
Date addMonths(const Date& date, int months);

// Whole months from the month of `from` to the month of `to`.
int monthsBetween(const Date& from, const Date& to);

}  // namespace zembranox::engine
