// Start-up of the formats library: puts its readers and writers into the model's hooks.
#pragma once

void install_formats();
