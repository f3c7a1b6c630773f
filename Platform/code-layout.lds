/* The start-up and exit code (.init, .fini) and the PLT, which every process runs, go before the
   functions instead of after them, so that they share the first window of code with the functions that
   loading runs and do not take a window of their own at the end of the text. */
SECTIONS
{
  .init : { KEEP(*(.init)) }
  .fini : { KEEP(*(.fini)) }
  .plt : { *(.plt) }
} INSERT BEFORE .text;
