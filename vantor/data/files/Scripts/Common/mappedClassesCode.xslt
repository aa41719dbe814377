<?xml version="1.0" encoding="UTF-8"?>
<!-- The PHP code of the merged "classes" pieces (their php-code elements), for the importer to read
     in one document of its own. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <code><xsl:copy-of select="/*/*/php-code"/></code>
  </xsl:template>
</xsl:stylesheet>
