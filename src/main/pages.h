#pragma once

// Registers the page classes of every area with PageRegistry. Called once at
// start-up, before the first window can open a page.
void registerAllPages();
