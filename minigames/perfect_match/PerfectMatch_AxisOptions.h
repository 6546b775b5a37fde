#pragma once
// Which axes an on-screen stick reports.
namespace perfect_match {

enum class PerfectMatch_AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace perfect_match
