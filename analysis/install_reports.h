// Start-up of the List reports: hands the native statement executor, which sits below the
// analysis, the reports its List statements run.
#pragma once

void install_reports();
