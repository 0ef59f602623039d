//ULK export to ULK                                    Thu Dec 17 00:54:09 2026
//                                                                   file hdr.i